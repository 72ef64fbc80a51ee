// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/view/SelectionEditor.h"

#include <algorithm>

// Keeps a list of selected ranges and reshapes its last one as positions come in. press() sets the
// anchor and replaces or extends the list, extendTo() moves the opposite corner, and both rebuild
// the last range through rectangle(). The list always holds at least one range, which the calls to
// back() rely on.
SelectionEditor::SelectionEditor(int maxRow, int maxCol)
    : m_maxRow(maxRow), m_maxCol(maxCol), m_ranges{CellRange::cell(1, 1)} {}

void SelectionEditor::load(const std::vector<CellRange>& ranges, int row, int col) {
    m_ranges = ranges.empty() ? std::vector<CellRange>{CellRange::cell(row, col)} : ranges;
    m_anchorRow = m_endRow = row;
    m_anchorCol = m_endCol = col;
    // Whole rows or columns stay whole when Shift extends them.
    const CellRange& last = m_ranges.back();
    const bool allCols = last.col1 == 1 && last.col2 == m_maxCol;
    const bool allRows = last.row1 == 1 && last.row2 == m_maxRow;
    // Equal flags mean either a plain block or the whole sheet, and both extend as cells. Rows 3
    // to 5 across every column give Unit::Rows.
    m_unit = allCols == allRows ? Unit::Cells : allCols ? Unit::Rows : Unit::Columns;
    // Shift+keys continue from the far corner of the rectangle that holds the current cell.
    if (last.contains(row, col)) {
        // For rows 2 to 5, a current row of 2 puts the moving end at 5, and a current row of 5
        // puts it at 2.
        m_endRow = row == last.row1 ? last.row2 : last.row1;
        m_endCol = col == last.col1 ? last.col2 : last.col1;
    }
}

void SelectionEditor::press(int row, int col, Unit unit, Mode mode) {
    row = std::clamp(row, 1, m_maxRow);
    col = std::clamp(col, 1, m_maxCol);
    // Extending with another unit, such as a heading after a cell, falls through and starts a new
    // selection at this position.
    if (mode == Mode::Extend && m_unit == unit) {
        extendTo(row, col);
        return;
    }
    m_unit = unit;
    m_anchorRow = m_endRow = row;
    m_anchorCol = m_endCol = col;
    if (mode == Mode::Add)
        m_ranges.push_back(rectangle());
    else
        m_ranges = {rectangle()};
}

void SelectionEditor::extendTo(int row, int col) {
    m_endRow = std::clamp(row, 1, m_maxRow);
    m_endCol = std::clamp(col, 1, m_maxCol);
    m_ranges.back() = rectangle();
}

void SelectionEditor::moveTo(int row, int col) {
    press(row, col, Unit::Cells, Mode::Replace);
}

void SelectionEditor::selectAll() {
    m_unit = Unit::Cells;
    m_anchorRow = m_anchorCol = 1;
    m_endRow = m_maxRow;
    m_endCol = m_maxCol;
    m_ranges = {rectangle()};
}

CellRange SelectionEditor::rectangle() const {
    CellRange r = CellRange::spanning(m_anchorRow, m_anchorCol, m_endRow, m_endCol);
    if (m_unit == Unit::Rows) {
        r.col1 = 1;
        r.col2 = m_maxCol;
    } else if (m_unit == Unit::Columns) {
        r.row1 = 1;
        r.row2 = m_maxRow;
    }
    return r;
}
