// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Amount.h"

#include <cstdint>

class Sheet;

/// Count, sum, average, maximum and minimum of the number cells of a sheet's selection.
///
/// Every rectangle of the selection counts, so cells shared by overlapping rectangles count
/// once per rectangle. A number cell's amount is its value × 10000 to the nearest count
/// (formula numbers too); text and empty cells are left out. Only the cells that exist are
/// read: a selection of whole columns walks the used rows, with the same results.
struct SelectionTotals {
    std::int64_t count = 0;
    Amount sum;
    Amount average; ///< sum ÷ count to the nearest 1/10000; 0 without numbers
    Amount maximum; ///< 0 without numbers
    Amount minimum; ///< 0 without numbers

    static SelectionTotals of(const Sheet& sheet);
};
