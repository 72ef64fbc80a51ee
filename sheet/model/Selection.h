// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/CellRange.h"

#include <vector>

/// The current cell and the selected rectangles of a sheet. There is always at least one
/// rectangle; the current cell lies in the last one.
class Selection {
public:
    Selection();

    int row() const { return m_row; }
    int col() const { return m_col; }
    /// Moves the current cell; the selection becomes that single cell.
    void setCurrent(int row, int col);
    /// One rectangle; the current cell moves to its top left corner.
    void set(const CellRange& range);
    /// Adds a rectangle (a multiple selection); the current cell moves to its top left.
    void add(const CellRange& range);
    /// Replaces the rectangles and the current cell at once (loading a file).
    void assign(std::vector<CellRange> ranges, int row, int col);

    int count() const { return static_cast<int>(m_ranges.size()); }
    /// A rectangle by its 0-based index.
    const CellRange& range(int index) const;
    const std::vector<CellRange>& ranges() const { return m_ranges; }
    /// The bounding rectangle of all of them.
    CellRange bounds() const;

private:
    std::vector<CellRange> m_ranges;
    int m_row = 1;
    int m_col = 1;
};
