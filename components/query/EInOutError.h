// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Error.h"

/// A file of the program's own (a log) could not be created or written.
class EInOutError : public Error {
public:
    using Error::Error;
};
