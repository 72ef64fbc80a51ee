// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Error.h"

/// A report could not be written, saved or kept (a directory or file of the report's own).
class EReport : public Error {
public:
    using Error::Error;
};
