// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/view/SheetFrame.h"

#include <QFont>

class QPainter;
class Selection;

/// Paints the row numbers and the column letters beside the cells, with the rows and
/// columns of the selection shaded, and the corner box where the two meet.
class HeadingPainter {
public:
    /// font: the book's default font at the frame's zoom; selection may be null (printing).
    HeadingPainter(const SheetFrame& frame, const QFont& font, const Selection* selection);

    void paint(QPainter& painter) const;

private:
    void paintColumns(QPainter& painter) const;
    void paintRows(QPainter& painter) const;
    bool rowSelected(int row) const;
    bool colSelected(int col) const;
    void paintBox(QPainter& painter, const QRect& rect, const QString& text, bool selected) const;

    const SheetFrame& m_frame;
    QFont m_font;
    const Selection* m_selection;
};
