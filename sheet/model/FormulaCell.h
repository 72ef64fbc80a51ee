// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/CellValue.h"
#include "sheet/model/Formula.h"

#include <cstdint>

/// A formula of a sheet with its place and its last computed value.
struct FormulaCell {
    Formula formula;
    CellValue value;
    int row = 0;
    int col = 0;
    std::uint64_t epoch = 0; ///< the book's edit count the value was computed at
    bool evaluating = false; ///< set while being computed: meeting it again is a cycle
    bool used = true;        ///< false once the cell no longer holds it (slot free)
};
