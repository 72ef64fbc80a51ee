// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

class CellMatcher;
class Sheet;

/// Finding the next cell that satisfies a condition.
namespace SheetSearch {

struct Position {
    int row = 0;
    int col = 0;
    bool operator==(const Position&) const = default;
};

/// The first cell satisfying the condition, in this order: the start row from the start
/// column to lastCol, then each following row up to lastRow from column 1 to lastCol. There
/// is no wrap-around: cells above or left of the start are never reached. A start column
/// beyond lastCol moves on to the next row.
std::optional<Position> find(const Sheet& sheet, CellMatcher& matcher, Position start, int lastRow,
                             int lastCol);

} // namespace SheetSearch
