// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Error.h"

/// An error of the spreadsheet: a bad argument, a formula that cannot be read, a file that
/// cannot be written. Its message is the one the user is shown after "Chyba: ".
class EF1Error : public Error {
public:
    using Error::Error;
};
