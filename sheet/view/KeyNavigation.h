// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/view/AxisLayout.h"

#include <Qt>

#include <optional>

/// Where the navigation keys take a cell: arrows, Tab, Enter, Page Up/Down, Home, End and
/// their Ctrl forms, stepping over hidden rows and columns. Window-free.
class KeyNavigation {
public:
    struct Cell {
        int row = 1;
        int col = 1;
        bool operator==(const Cell&) const = default;
    };
    struct Limits {
        int maxRow = 1; ///< the last row a cell may be on
        int maxCol = 1;
        int lastRow = 1; ///< the used area (Ctrl+End)
        int lastCol = 1;
    };

    KeyNavigation(AxisLayout::SizeFn rowSize, AxisLayout::SizeFn colSize, Limits limits);

    /// The cell a key moves to from `from`; nothing when the key does not navigate.
    /// pageRows is how many rows Page Up/Down moves.
    std::optional<Cell> move(int key, Qt::KeyboardModifiers modifiers, Cell from,
                             int pageRows) const;

private:
    int rowStep(int row, int steps) const;
    int colStep(int col, int steps) const;
    int firstShown(const AxisLayout::SizeFn& size, int count) const;
    int lastShown(const AxisLayout::SizeFn& size, int index) const;

    AxisLayout::SizeFn m_rowSize;
    AxisLayout::SizeFn m_colSize;
    Limits m_limits;
};
