// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/EF1Error.h"

/// A spreadsheet or text file that cannot be written or read: the message names the file.
/// It is a spreadsheet error, so callers show it as they show any other.
class SheetFileError : public EF1Error {
public:
    using EF1Error::EF1Error;
};
