// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/view/KeyNavigation.h"

#include <algorithm>
#include <cstdlib>

// Turns a navigation key into a target cell, asking the two size functions which rows and columns
// are shown (a size above 0). move() changes only the coordinates the key concerns: steps go
// through rowStep() and colStep(), bounded by maxRow and maxCol, while jumps go through
// firstShown() and lastShown(), where the far end is the used area. Nothing is remembered between
// calls.
KeyNavigation::KeyNavigation(AxisLayout::SizeFn rowSize, AxisLayout::SizeFn colSize, Limits limits)
    : m_rowSize(std::move(rowSize)), m_colSize(std::move(colSize)), m_limits(limits) {}

std::optional<KeyNavigation::Cell> KeyNavigation::move(int key, Qt::KeyboardModifiers modifiers,
                                                       Cell from, int pageRows) const {
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const int firstRow = firstShown(m_rowSize, m_limits.maxRow);
    const int firstCol = firstShown(m_colSize, m_limits.maxCol);
    Cell to = from;
    switch (key) {
    case Qt::Key_Up:
        to.row = ctrl ? firstRow : rowStep(from.row, -1);
        break;
    case Qt::Key_Down:
        to.row = ctrl ? lastShown(m_rowSize, m_limits.lastRow) : rowStep(from.row, 1);
        break;
    case Qt::Key_Left:
        to.col = ctrl ? firstCol : colStep(from.col, -1);
        break;
    case Qt::Key_Right:
        to.col = ctrl ? lastShown(m_colSize, m_limits.lastCol) : colStep(from.col, 1);
        break;
    case Qt::Key_Tab:
        to.col = colStep(from.col, 1);
        break;
    // Qt reports Shift+Tab as a key of its own, so unlike Enter this needs no test of the
    // modifier.
    case Qt::Key_Backtab:
        to.col = colStep(from.col, -1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        to.row = rowStep(from.row, shift ? -1 : 1);
        break;
    case Qt::Key_PageUp:
        // At least one row, so the key still moves when pageRows is 0.
        to.row = rowStep(from.row, -std::max(1, pageRows));
        break;
    case Qt::Key_PageDown:
        to.row = rowStep(from.row, std::max(1, pageRows));
        break;
    case Qt::Key_Home:
        to.col = firstCol;
        if (ctrl)
            to.row = firstRow;
        break;
    case Qt::Key_End:
        to.col = lastShown(m_colSize, m_limits.lastCol);
        if (ctrl)
            to.row = lastShown(m_rowSize, m_limits.lastRow);
        break;
    default:
        return std::nullopt;
    }
    return to;
}

int KeyNavigation::rowStep(int row, int steps) const {
    const int dir = steps < 0 ? -1 : 1;
    // Each step is one nextShown() call, so hidden rows do not use up steps.
    for (int n = std::abs(steps); n > 0; --n)
        row = AxisLayout::nextShown(m_rowSize, row, m_limits.maxRow, dir);
    return row;
}

int KeyNavigation::colStep(int col, int steps) const {
    const int dir = steps < 0 ? -1 : 1;
    for (int n = std::abs(steps); n > 0; --n)
        col = AxisLayout::nextShown(m_colSize, col, m_limits.maxCol, dir);
    return col;
}

int KeyNavigation::firstShown(const AxisLayout::SizeFn& size, int count) const {
    // nextShown() moves away from its starting index, so index 1 has to be tested by itself.
    return size(1) > 0 ? 1 : AxisLayout::nextShown(size, 1, count, 1);
}

int KeyNavigation::lastShown(const AxisLayout::SizeFn& size, int index) const {
    // A used area ending at 0 is raised to 1, the lowest valid index. If 20 is the last used index
    // and 19 and 20 are hidden, the backward search ends at 18.
    index = std::max(1, index);
    return size(index) > 0 ? index : AxisLayout::nextShown(size, index, index, -1);
}
