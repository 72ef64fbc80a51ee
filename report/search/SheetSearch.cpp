// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/search/SheetSearch.h"

#include "report/search/CellMatcher.h"

#include "sheet/model/Sheet.h"

#include <algorithm>

namespace SheetSearch {

// Walks the stored rows and cells from the start position and returns the first one the matcher
// accepts, or nullopt.
std::optional<Position> find(const Sheet& sheet, CellMatcher& matcher, Position start, int lastRow,
                             int lastCol) {
    const int rows = std::min(lastRow, sheet.rowSlots());
    for (int r = std::max(start.row, 1); r <= rows; ++r) {
        const SheetRow* row = sheet.row(r);
        if (!row)
            continue;
        // Only the start row is entered part-way: from (3, 5), row 3 begins at column 5 and row 4
        // at column 1. A start row below 1 never equals r, so its column is ignored.
        const int fromCol = r == start.row ? start.col : 1;
        // Only cells that exist can satisfy a condition; they are kept in column order.
        for (const Cell& cell : row->cells) {
            if (cell.col < fromCol)
                continue;
            if (cell.col > lastCol)
                break;
            if (matcher.matches(sheet, r, cell))
                return Position{r, cell.col};
        }
    }
    return std::nullopt;
}

} // namespace SheetSearch
