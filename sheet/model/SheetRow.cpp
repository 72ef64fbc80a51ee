// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/SheetRow.h"

#include <algorithm>

namespace {
// Finds and inserts a row's cells by binary search, which needs the vector in rising column order
// with each column at most once. Both find and obtain try the end first.
template <typename Cells> auto lowerBound(Cells& cells, int col) {
    return std::lower_bound(cells.begin(), cells.end(), col,
                            [](const Cell& c, int column) { return c.col < column; });
}
} // namespace

const Cell* SheetRow::find(int col) const {
    // Reports write left to right, so the last cell is the usual hit.
    if (!cells.empty() && cells.back().col == col)
        return &cells.back();
    const auto it = lowerBound(cells, col);
    return it != cells.end() && it->col == col ? &*it : nullptr;
}

Cell* SheetRow::find(int col) {
    return const_cast<Cell*>(static_cast<const SheetRow*>(this)->find(col));
}

Cell& SheetRow::obtain(int col) {
    // A column past the last one is appended, so nothing shifts.
    if (cells.empty() || cells.back().col < col) {
        Cell& cell = cells.emplace_back();
        cell.col = static_cast<std::uint16_t>(col);
        return cell;
    }
    const auto it = lowerBound(cells, col);
    if (it != cells.end() && it->col == col)
        return *it;
    Cell fresh;
    fresh.col = static_cast<std::uint16_t>(col);
    // Inserting column 3 between 1 and 4 moves cell 4; pointers to cells obtained earlier may
    // dangle.
    return *cells.insert(it, fresh);
}

int SheetRow::lastValueCol() const {
    // Cells holding only a format are passed over.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        if (it->hasValue())
            return it->col;
    return 0;
}
