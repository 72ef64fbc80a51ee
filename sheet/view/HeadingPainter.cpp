// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/view/HeadingPainter.h"

#include "sheet/model/CellReference.h"
#include "sheet/model/Selection.h"
#include "sheet/view/SheetFonts.h"

#include <QPainter>

namespace {

// Paints the strips of row numbers and column letters around the cells of one frame. paint() sets
// the font, then draws the column strip, the row strip and, where both are on, the corner box
// between them, and restores the painter's state afterwards. The thickness of the strips is read
// back from where the frame's cells start, so headings and cells meet without a size being passed
// in. Every box goes through paintBox(), shaded when a selection range crosses its row or column.
const QColor Face(0xF0, 0xF0, 0xF0);
const QColor SelectedFace(0xD0, 0xD8, 0xE4);
const QColor Edge(0xA0, 0xA0, 0xA0);

} // namespace

HeadingPainter::HeadingPainter(const SheetFrame& frame, const QFont& font,
                               const Selection* selection)
    : m_frame(frame), m_font(font), m_selection(selection) {}

void HeadingPainter::paint(QPainter& painter) const {
    painter.save();
    painter.setFont(m_font);
    if (m_frame.colHeadings)
        paintColumns(painter);
    if (m_frame.rowHeadings)
        paintRows(painter);
    // The corners given to QRect are inclusive, hence the -1: cells starting at (40, 20) give a
    // box ending at (39, 19).
    if (m_frame.colHeadings && m_frame.rowHeadings)
        paintBox(painter,
                 QRect(m_frame.area.topLeft(),
                       QPoint(m_frame.cols.start() - 1, m_frame.rows.start() - 1)),
                 QString(), false);
    painter.restore();
}

void HeadingPainter::paintColumns(QPainter& painter) const {
    const int top = m_frame.area.top();
    const int height = m_frame.rows.start() - top;
    // Filled first over its whole length, so the strip also covers the space past the last column
    // when the sheet ends before the area does.
    painter.fillRect(
        QRect(m_frame.cols.start(), top, m_frame.area.right() - m_frame.cols.start() + 1, height),
        Face);
    for (const AxisSegment& c : m_frame.cols.segments())
        paintBox(painter, QRect(c.pos, top, c.size, height), CellReference::columnLetters(c.index),
                 colSelected(c.index));
}

void HeadingPainter::paintRows(QPainter& painter) const {
    const int left = m_frame.area.left();
    const int width = m_frame.cols.start() - left;
    painter.fillRect(
        QRect(left, m_frame.rows.start(), width, m_frame.area.bottom() - m_frame.rows.start() + 1),
        Face);
    for (const AxisSegment& r : m_frame.rows.segments())
        paintBox(painter, QRect(left, r.pos, width, r.size), QString::number(r.index),
                 rowSelected(r.index));
}

bool HeadingPainter::rowSelected(int row) const {
    if (!m_selection)
        return false;
    // One selected cell is enough to shade its whole row heading.
    for (const CellRange& r : m_selection->ranges())
        if (row >= r.row1 && row <= r.row2)
            return true;
    return false;
}

bool HeadingPainter::colSelected(int col) const {
    if (!m_selection)
        return false;
    for (const CellRange& r : m_selection->ranges())
        if (col >= r.col1 && col <= r.col2)
            return true;
    return false;
}

void HeadingPainter::paintBox(QPainter& painter, const QRect& rect, const QString& text,
                              bool selected) const {
    painter.fillRect(rect, selected ? SelectedFace : Face);
    painter.setPen(Edge);
    // Both lines lie on the box's own last pixels, so the next box, starting one pixel further,
    // does not paint over them.
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    // Like cell text, numbers too small to read are left out when zoomed far out.
    if (!text.isEmpty() && m_font.pixelSize() >= SheetFonts::MinReadablePixels) {
        painter.setPen(Qt::black);
        painter.drawText(rect, Qt::AlignCenter, text);
    }
}
