// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/view/SheetPainter.h"

#include "sheet/model/Workbook.h"
#include "sheet/view/BorderPen.h"
#include "sheet/view/CellTextPainter.h"
#include "sheet/view/FillPattern.h"
#include "sheet/view/HeadingPainter.h"
#include "sheet/view/SheetFonts.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// Paints one frame in layers, each over the one before: white ground, grid, fills, texts, borders,
// selection, frozen lines, headings. The order carries meaning: fills hide the grid lines of their
// cells, borders stay visible over fills, and the headings cover border lines that reach one pixel
// above or left of the first cells. Fills and borders visit stored cells through forEachCell(),
// while texts are painted pane by pane. All positions come from the frame, and no state is kept
// between layers.
const QColor GridColor(0xC0, 0xC0, 0xC0);
const QColor FrozenLineColor(0x40, 0x40, 0x40);
const QColor SelectionTint(0x30, 0x60, 0xC0, 56);

// Runs f(cell, rect) for every formatted cell inside the frame.
template <typename F> void forEachCell(const Sheet& sheet, const SheetFrame& frame, F f) {
    for (const AxisSegment& r : frame.rows.segments()) {
        const SheetRow* row = sheet.row(r.index);
        if (!row || row->cells.empty())
            continue;
        for (const AxisSegment& c : frame.cols.segments()) {
            // Only cells the row really stores are visited; an absent one gets no fill or border
            // of its own.
            if (const Cell* cell = row->find(c.index))
                f(*cell, QRect(c.pos, r.pos, c.size, r.size));
        }
    }
}

void drawLine(QPainter& painter, const BorderLine& line, QPoint a, QPoint b, QPoint step,
              double factor, bool noColor) {
    if (line.style == BorderPen::None)
        return;
    const QColor color = noColor ? QColor(Qt::black) : QColor::fromRgb(line.color);
    painter.setPen(BorderPen::pen(line.style, color, factor));
    painter.drawLine(a, b);
    if (line.style == BorderPen::Double) {
        // The second line of a double border is shifted along step: a factor of 2.4 gives 4.8,
        // rounded to 5 pixels, and small factors still keep 2 so the lines do not merge.
        const int gap = std::max(2, static_cast<int>(std::lround(2 * factor)));
        painter.drawLine(a + gap * step, b + gap * step);
    }
}

} // namespace

SheetPainter::SheetPainter(const Sheet& sheet, const SheetFrame& frame)
    : m_sheet(sheet), m_frame(frame) {}

void SheetPainter::paint(QPainter& painter) const {
    painter.save();
    painter.setClipRect(m_frame.area);
    painter.fillRect(m_frame.cellArea(), Qt::white);
    if (m_frame.gridLines)
        paintGrid(painter);
    paintFills(painter);
    paintTexts(painter);
    paintBorders(painter);
    if (m_frame.selection)
        paintSelection(painter);
    paintFrozenLines(painter);
    SheetFonts fonts(m_sheet.book(), m_frame.scale);
    HeadingPainter(m_frame, fonts.font(0), m_frame.selection ? &m_sheet.selection() : nullptr)
        .paint(painter);
    painter.restore();
}

int SheetPainter::cellsRight() const {
    const auto& cols = m_frame.cols.segments();
    // Lines stop at the last column's final pixel when the sheet ends inside the area: with the
    // area's right edge at 799 and the columns ending at 640, the result is 639.
    return std::min(m_frame.area.right(),
                    cols.empty() ? m_frame.cols.start() : cols.back().end() - 1);
}

int SheetPainter::cellsBottom() const {
    const auto& rows = m_frame.rows.segments();
    return std::min(m_frame.area.bottom(),
                    rows.empty() ? m_frame.rows.start() : rows.back().end() - 1);
}

// The pen is one pixel per 96 dpi, rounded: 144 dpi gives 1.5 and so 2, 600 dpi gives 6.25 and so
// 6.
void SheetPainter::paintGrid(QPainter& painter) const {
    // Grid lines stay one screen pixel wide at any zoom.
    painter.setPen(QPen(GridColor, std::max(1.0, std::round(m_frame.scale.dpi() / 96.0))));
    const int top = m_frame.rows.start(), left = m_frame.cols.start();
    // Each line takes the cell's own last pixels, which is why a fill painted later covers it.
    for (const AxisSegment& c : m_frame.cols.segments())
        painter.drawLine(c.end() - 1, top, c.end() - 1, cellsBottom());
    for (const AxisSegment& r : m_frame.rows.segments())
        painter.drawLine(left, r.end() - 1, cellsRight(), r.end() - 1);
    // The loops above draw only right and bottom edges, so a page would otherwise be open at its
    // top and left.
    if (m_frame.page) {
        painter.drawLine(left, top, cellsRight(), top);
        painter.drawLine(left, top, left, cellsBottom());
    }
}

void SheetPainter::paintFills(QPainter& painter) const {
    const Workbook& book = m_sheet.book();
    forEachCell(m_sheet, m_frame, [&](const Cell& cell, const QRect& rect) {
        const CellStyle& s = book.style(cell.style);
        // Leaves only this cell's callback; the walk goes on with the next cell.
        if (s.pattern == FillPattern::None)
            return;
        // Without colour a solid fill is skipped, as in black it would swallow the black text.
        if (!m_frame.noColor)
            FillPattern::fill(painter, rect, s.pattern, QColor::fromRgb(s.patternFore),
                              QColor::fromRgb(s.patternBack));
        else if (s.pattern != FillPattern::Solid) // black and white keeps the dot patterns
            FillPattern::fill(painter, rect, s.pattern, Qt::black, Qt::white);
    });
}

void SheetPainter::paintTexts(QPainter& painter) const {
    // Declared before the text painter, which keeps a reference to it, and shared by all four
    // panes so each font is built once.
    SheetFonts fonts(m_sheet.book(), m_frame.scale);
    CellTextPainter texts(m_sheet, m_frame, fonts);
    const auto& rows = m_frame.rows.segments();
    const auto& cols = m_frame.cols.segments();
    // The segments list the frozen rows first, so the frozen count is where the two parts divide.
    const std::span<const AxisSegment> rowParts[] = {
        {rows.data(), static_cast<size_t>(m_frame.rows.frozenCount())},
        {rows.data() + m_frame.rows.frozenCount(), rows.size() - m_frame.rows.frozenCount()}};
    // While the columns are not scrolled, frozen and scrolled columns lie side by side and
    // text runs on across the line between them, as in one pane.
    const size_t split = frozenColumnsJoined() ? 0 : m_frame.cols.frozenCount();
    // With a split of 0 the first part is empty and the second holds every column.
    const std::span<const AxisSegment> colParts[] = {{cols.data(), split},
                                                     {cols.data() + split, cols.size() - split}};
    // Pane c runs from xs[c] to xs[c + 1] - 1. Cells from 40, a frozen end of 200 and a right edge
    // of 799 give 40..199 and 200..799; when joined, the first pane has no width and the second is
    // 40..799.
    const int ys[] = {m_frame.rows.start(), m_frame.rows.frozenEnd(), m_frame.area.bottom() + 1};
    const int xs[] = {m_frame.cols.start(), split ? m_frame.cols.frozenEnd() : m_frame.cols.start(),
                      m_frame.area.right() + 1};
    // With 2 frozen columns the scrolled pane takes text from column 3 on, so text of frozen
    // columns cannot run into it but text of columns scrolled out of sight can.
    const int minCols[] = {1, split ? m_sheet.fixedCols() + 1 : 1};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            texts.paintPane(painter, rowParts[r], colParts[c],
                            QRect(QPoint(xs[c], ys[r]), QPoint(xs[c + 1] - 1, ys[r + 1] - 1)),
                            minCols[c]);
}

bool SheetPainter::frozenColumnsJoined() const {
    const auto& cols = m_frame.cols.segments();
    const auto frozen = static_cast<size_t>(m_frame.cols.frozenCount());
    // Besides the cases with nothing to join, this guards the access to cols[frozen] below.
    if (frozen == 0 || frozen >= cols.size() || !m_frame.colSize)
        return false;
    // Hidden columns in between do not count as scrolling: with 2 frozen columns and column 5 the
    // first scrolled one painted, the panes still join if 3 and 4 are hidden.
    for (int c = m_sheet.fixedCols() + 1; c < cols[frozen].index; ++c)
        if (m_frame.colSize(c) > 0)
            return false;
    return true;
}

void SheetPainter::paintBorders(QPainter& painter) const {
    const Workbook& book = m_sheet.book();
    const double factor = m_frame.scale.lineFactor();
    const bool bw = m_frame.noColor;
    forEachCell(m_sheet, m_frame, [&](const Cell& cell, const QRect& r) {
        const CellStyle& s = book.style(cell.style);
        // Lines lie on the cell's last pixel row/column and on the neighbour's before it.
        drawLine(painter, s.bottom, r.bottomLeft(), r.bottomRight(), {0, -1}, factor, bw);
        drawLine(painter, s.right, r.topRight(), r.bottomRight(), {-1, 0}, factor, bw);
        // This is the same pixel row as the upper neighbour's bottom line. Rows are visited
        // downwards, so where both cells set a line, the lower cell's top line is painted over the
        // other.
        drawLine(painter, s.top, r.topLeft() - QPoint(0, 1), r.topRight() - QPoint(0, 1), {0, 1},
                 factor, bw);
        drawLine(painter, s.left, r.topLeft() - QPoint(1, 0), r.bottomLeft() - QPoint(1, 0), {1, 0},
                 factor, bw);
    });
}

void SheetPainter::paintSelection(QPainter& painter) const {
    const Selection& sel = m_sheet.selection();
    const QRect current = m_frame.cellRect(sel.row(), sel.col());
    // Saved so that the clip set in paint() comes back for the current cell's frame and the layers
    // after it.
    painter.save();
    // The current cell is cut out of the clip, so the tint leaves it in its own colours. When it
    // lies outside the frame its rectangle is empty and nothing is cut.
    QRegion clip(m_frame.cellArea());
    if (!current.isEmpty())
        clip -= current;
    painter.setClipRegion(clip);
    for (const CellRange& range : sel.ranges()) {
        if (range.isSingleCell() && sel.count() == 1)
            continue; // a lone current cell is shown by its frame only
        // A range can fall into separate stretches on an axis, so every pair of row and column
        // stretches is filled. The tint is translucent, so overlapping ranges look darker where
        // they meet.
        for (const auto& [y0, y1] : m_frame.rows.spans(range.row1, range.row2))
            for (const auto& [x0, x1] : m_frame.cols.spans(range.col1, range.col2))
                painter.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), SelectionTint);
    }
    painter.restore();
    if (!current.isEmpty()) {
        painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // QPainter draws a rectangle's right and bottom outline one pixel past its size, so it is
        // shrunk by 1 to sit on the cell's last pixels.
        painter.drawRect(current.adjusted(0, 0, -1, -1));
    }
}

void SheetPainter::paintFrozenLines(QPainter& painter) const {
    painter.setPen(FrozenLineColor);
    if (m_frame.rows.frozenCount() > 0) {
        // The line takes the last pixel row of the frozen part and runs to the area's edge, even
        // past the last column.
        const int y = m_frame.rows.frozenEnd() - 1;
        painter.drawLine(m_frame.cols.start(), y, m_frame.area.right(), y);
    }
    if (m_frame.cols.frozenCount() > 0) {
        const int x = m_frame.cols.frozenEnd() - 1;
        painter.drawLine(x, m_frame.rows.start(), x, m_frame.area.bottom());
    }
}
