// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/CellRange.h"

#include <vector>

/// The selection as mouse and keyboard change it, the way spreadsheet users expect: a click
/// picks a cell, Shift extends the last rectangle from its anchor, Ctrl starts a further
/// rectangle, heading clicks take whole rows or columns. The current cell stays at the
/// anchor while the opposite corner (the moving end) follows the mouse or the keys.
/// Window-free: the view feeds it positions and writes the result back to the sheet.
class SelectionEditor {
public:
    enum class Mode { Replace, Extend, Add };
    /// What a rectangle is made of: cells, whole rows (heading clicks on the left) or whole
    /// columns (heading clicks on the top).
    enum class Unit { Cells, Rows, Columns };

    /// maxRow and maxCol bound whole rows and columns.
    SelectionEditor(int maxRow, int maxCol);

    /// Starts from a sheet's selection; the current cell becomes the anchor.
    void load(const std::vector<CellRange>& ranges, int row, int col);

    /// A press on a cell (Unit::Cells), a row heading (row given) or a column heading (col
    /// given). Extend stretches the last rectangle from its anchor; Add starts another.
    void press(int row, int col, Unit unit, Mode mode);
    /// Moves the moving end (dragging, Shift+keys); the anchor and current cell stay.
    void extendTo(int row, int col);
    /// Moves the current cell alone: the selection becomes that cell.
    void moveTo(int row, int col);
    /// The whole sheet.
    void selectAll();

    const std::vector<CellRange>& ranges() const { return m_ranges; }
    int row() const { return m_anchorRow; }
    int col() const { return m_anchorCol; }
    /// The moving end of the last rectangle (where Shift+arrows continue from).
    int endRow() const { return m_endRow; }
    int endCol() const { return m_endCol; }

private:
    CellRange rectangle() const;

    int m_maxRow;
    int m_maxCol;
    std::vector<CellRange> m_ranges;
    Unit m_unit = Unit::Cells;
    int m_anchorRow = 1;
    int m_anchorCol = 1;
    int m_endRow = 1;
    int m_endCol = 1;
};
