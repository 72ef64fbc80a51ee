// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

/// A rectangle of cells, 1-based and inclusive: rows row1..row2, columns col1..col2.
/// A default-constructed range is empty (row1 > row2).
struct CellRange {
    int row1 = 1;
    int col1 = 1;
    int row2 = 0;
    int col2 = 0;

    static CellRange cell(int row, int col) { return {row, col, row, col}; }
    /// The rectangle with its corners put in order.
    static CellRange spanning(int rowA, int colA, int rowB, int colB) {
        return {std::min(rowA, rowB), std::min(colA, colB), std::max(rowA, rowB),
                std::max(colA, colB)};
    }

    bool isEmpty() const { return row1 > row2 || col1 > col2; }
    bool isSingleCell() const { return row1 == row2 && col1 == col2; }
    int rowCount() const { return isEmpty() ? 0 : row2 - row1 + 1; }
    int colCount() const { return isEmpty() ? 0 : col2 - col1 + 1; }
    bool contains(int row, int col) const {
        return row >= row1 && row <= row2 && col >= col1 && col <= col2;
    }
    /// The smallest rectangle holding both; an empty side is ignored.
    CellRange united(const CellRange& other) const {
        if (isEmpty())
            return other;
        if (other.isEmpty())
            return *this;
        return {std::min(row1, other.row1), std::min(col1, other.col1), std::max(row2, other.row2),
                std::max(col2, other.col2)};
    }
    /// The common part; empty when they do not meet.
    CellRange intersected(const CellRange& other) const {
        return {std::max(row1, other.row1), std::max(col1, other.col1), std::min(row2, other.row2),
                std::min(col2, other.col2)};
    }
    bool operator==(const CellRange&) const = default;
};
