// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/view/SheetFrame.h"

class QPainter;
class Sheet;

/// Paints a sheet into a frame on any QPainter — the screen, a printer, a PDF or an image:
/// the white cell area, grid lines when shown, cell fills and their patterns, texts,
/// borders, the selection (screen frames), the lines under frozen rows and beside frozen
/// columns, and the headings. Needs Qt Gui only.
class SheetPainter {
public:
    SheetPainter(const Sheet& sheet, const SheetFrame& frame);

    void paint(QPainter& painter) const;

private:
    void paintGrid(QPainter& painter) const;
    void paintFills(QPainter& painter) const;
    void paintTexts(QPainter& painter) const;
    void paintBorders(QPainter& painter) const;
    void paintSelection(QPainter& painter) const;
    void paintFrozenLines(QPainter& painter) const;
    /// Whether the first scrolled column follows the frozen ones directly (not scrolled).
    bool frozenColumnsJoined() const;
    /// The right end of the painted cells and their bottom (within the area).
    int cellsRight() const;
    int cellsBottom() const;

    const Sheet& m_sheet;
    const SheetFrame& m_frame;
};
