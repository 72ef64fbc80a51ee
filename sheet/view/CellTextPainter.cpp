// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/view/CellTextPainter.h"

#include "sheet/model/Workbook.h"
#include "sheet/view/SheetFonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// How far left of a pane a text that runs into it is looked for.
constexpr int FlowSearchColumns = 16;

// Paints the cell texts of one pane, row by row. Each row first looks for a text that starts left
// of the pane and runs into it, then goes through the painted columns. readItem() settles the text
// and its alignment, and paintItem() measures, clips and draws it, asking flowRect() for the room
// of empty neighbours when it is too long. Fonts and their measures come from SheetFonts, and
// m_painterFont remembers which font the painter holds so that it is set only on a change.
int verticalFlag(int vAlign) {
    switch (vAlign) {
    case CellStyle::Top:
        return Qt::AlignTop;
    case CellStyle::Middle:
        return Qt::AlignVCenter;
    default:
        return Qt::AlignBottom;
    }
}

int horizontalFlag(int align) {
    return align == CellStyle::Right    ? Qt::AlignRight
           : align == CellStyle::Center ? Qt::AlignHCenter
                                        : Qt::AlignLeft;
}

} // namespace

CellTextPainter::CellTextPainter(const Sheet& sheet, const SheetFrame& frame, SheetFonts& fonts)
    : m_sheet(sheet), m_frame(frame), m_fonts(fonts),
      m_pad(std::max(1, frame.scale.pointPixels(1.5))) {}

void CellTextPainter::paintPane(QPainter& painter, std::span<const AxisSegment> rows,
                                std::span<const AxisSegment> cols, const QRect& pane, int minCol) {
    if (rows.empty() || cols.empty() || pane.isEmpty())
        return;
    painter.save();
    // No font index is -1, so the first text of each pane sets the font and pen. Without the
    // reset, m_painterFont could name a font that an earlier restore() has already taken off the
    // painter.
    m_painterFont = -1;
    for (const AxisSegment& row : rows) {
        if (m_sheet.row(row.index))
            paintRow(painter, row, cols, pane, minCol);
    }
    painter.restore();
}

// Goes by the value, not by what is visible: a value whose formatted text is empty still stops a
// neighbour's running text, while a cell that has only a style does not.
bool CellTextPainter::occupied(int row, int col) const {
    const Cell* c = m_sheet.cell(row, col);
    return c && c->hasValue();
}

bool CellTextPainter::readItem(int row, int col, Item& item) const {
    const Cell* c = m_sheet.cell(row, col);
    if (!c || !c->hasValue())
        return false;
    item.style = &m_sheet.book().style(c->style);
    if (m_fonts.tooSmall(item.style->font))
        return false;
    item.text = m_sheet.formattedText(row, col);
    if (item.text.isEmpty())
        return false;
    const int type = c->kind == Cell::Kind::Number ? Sheet::TypeNumber
                     : c->kind == Cell::Kind::Text ? Sheet::TypeText
                                                   : m_sheet.type(row, col);
    item.number = type == Sheet::TypeNumber;
    item.align = item.style->hAlign;
    // General alignment follows the type: numbers right, text left, anything else centred. After
    // this block only Left, Center and Right remain, and paintItem() and flowRect() count on that.
    if (item.align == CellStyle::General)
        item.align = item.number               ? CellStyle::Right
                     : type == Sheet::TypeText ? CellStyle::Left
                                               : CellStyle::Center;
    else if (item.align == CellStyle::CenterAcross)
        item.align = CellStyle::Center;
    else if (item.align != CellStyle::Center && item.align != CellStyle::Right)
        item.align = CellStyle::Left;
    return true;
}

void CellTextPainter::paintRow(QPainter& painter, const AxisSegment& row,
                               std::span<const AxisSegment> cols, const QRect& pane, int minCol) {
    flowInFromLeft(painter, row, cols, pane, minCol);
    Item item;
    for (size_t i = 0; i < cols.size(); ++i) {
        if (!readItem(row.index, cols[i].index, item))
            continue;
        const QRect cell(cols[i].pos, row.pos, cols[i].size, row.size);
        paintItem(painter, item, cell, pane, row.index, cols, static_cast<int>(i));
    }
}

void CellTextPainter::flowInFromLeft(QPainter& painter, const AxisSegment& row,
                                     std::span<const AxisSegment> cols, const QRect& pane,
                                     int minCol) {
    int x = cols.front().pos;
    // The limit keeps the search short in wide sheets. With the pane starting at column 40 and
    // minCol 3, columns 39 down to 24 are tried.
    const int stop = std::max(minCol, cols.front().index - FlowSearchColumns);
    for (int c = cols.front().index - 1; c >= stop; --c) {
        const int size = m_frame.colSize ? m_frame.colSize(c) : 0;
        // x stays the left edge of column c, so a text found there is placed where its own cell
        // lies, outside the pane. A hidden column moves nothing, yet a value in it still ends the
        // search.
        x -= size;
        if (!occupied(row.index, c))
            continue;
        Item item;
        // Only text that runs to the right can reach the pane; the first filled cell ends
        // the search, as it would stop any text further left.
        if (size > 0 && readItem(row.index, c, item) && !item.number &&
            item.align == CellStyle::Left && !item.style->wrap)
            paintItem(painter, item, QRect(x, row.pos, size, row.size), pane, row.index, cols, -1);
        return;
    }
}

void CellTextPainter::paintItem(QPainter& painter, const Item& item, const QRect& cell,
                                const QRect& pane, int row, std::span<const AxisSegment> cols,
                                int i) {
    const std::uint16_t fontIndex = item.style->font;
    const QFontMetrics& metrics = m_fonts.metrics(fontIndex);
    GlyphText& glyphs = m_fonts.glyphs(fontIndex);
    QString text = item.text;
    const int room = cell.width() - 2 * m_pad;
    // quick says whether the prepared glyphs can stand for this text; if not, QFontMetrics
    // measures it and QPainter draws it. Measuring and drawing both follow it, so prepare() has to
    // be repeated whenever text changes.
    bool quick = glyphs.prepare(text);
    const auto measure = [&] {
        return quick ? static_cast<int>(std::ceil(glyphs.width()))
                     : metrics.horizontalAdvance(text);
    };
    const int needed = measure();
    QRect flow = cell;
    if (item.number && needed > room && !item.style->wrap) {
        // A number never runs into its neighbours: it shows as much of "###" as fits.
        const int hash = std::max(1, metrics.horizontalAdvance(QLatin1Char('#')));
        // A room of 50 with signs 8 wide gives six of them; a room narrower than one sign, or
        // negative after the padding, gives an empty text.
        text = QString(std::max(0, room / hash), QLatin1Char('#'));
        quick = glyphs.prepare(text);
    } else if (needed > room && !item.style->wrap) {
        flow = flowRect(item, cell, pane, row, cols, i, needed);
    }
    // Clipping costs: only text that may leave its cell or the pane is clipped.
    const bool clip = needed > room || metrics.height() > cell.height() || item.style->wrap ||
                      !pane.contains(cell);
    // The painter keeps the clip of the text drawn before, so a text that needs none has to switch
    // clipping off.
    if (clip)
        painter.setClipRect(flow.intersected(pane));
    else
        painter.setClipping(false);
    // The pen's colour is looked up by the font index too, so one remembered index covers both
    // font and pen.
    if (fontIndex != m_painterFont) {
        painter.setFont(m_fonts.font(fontIndex));
        painter.setPen(m_frame.noColor ? QColor(Qt::black) : m_fonts.color(fontIndex));
        m_painterFont = fontIndex;
    }
    // Wrapped text never spreads into neighbours: flow is still the cell here, so lines beyond its
    // height are cut off.
    if (item.style->wrap) {
        painter.drawText(
            cell.adjusted(m_pad, 0, -m_pad, 0),
            horizontalFlag(item.align) | verticalFlag(item.style->vAlign) | Qt::TextWordWrap, text);
        return;
    }
    // Running text keeps its place in its own cell; the neighbours only give room.
    const int width = text == item.text ? needed : measure();
    // QRect::right() is the last pixel inside, hence the + 1. In a cell at 100 that is 60 wide,
    // with a padding of 2, a right-aligned text 20 wide starts at 138 and ends 2 pixels short of
    // the edge at 160.
    const int x = item.align == CellStyle::Left    ? cell.left() + m_pad
                  : item.align == CellStyle::Right ? cell.right() + 1 - m_pad - width
                                                   : cell.center().x() - width / 2;
    // y is the baseline, not the top of the text. For Middle, a cell at 100 that is 30 high with a
    // font height of 16 and an ascent of 12 gives 100 + 7 + 12 = 119.
    int y = cell.bottom() - metrics.descent();
    if (item.style->vAlign == CellStyle::Top)
        y = cell.top() + 1 + metrics.ascent();
    else if (item.style->vAlign == CellStyle::Middle)
        y = cell.top() + (cell.height() - metrics.height()) / 2 + metrics.ascent();
    if (quick)
        glyphs.draw(painter, QPointF(x, y));
    else
        painter.drawText(QPoint(x, y), text);
}

QRect CellTextPainter::flowRect(const Item& item, const QRect& cell, const QRect& pane, int row,
                                std::span<const AxisSegment> cols, int i, int needed) const {
    QRect flow = cell;
    const int n = static_cast<int>(cols.size());
    // i is -1 for a text that comes from left of the pane; its first step right is then column 0
    // of cols. Such a text is always left-aligned, so the left edge is not moved for it.
    int left = i, right = i;
    const auto widen = [&](int step) {
        int& edge = step > 0 ? right : left;
        const int next = edge + step;
        if (next < 0 || next >= n) {
            // Past the painted columns the pane's edge cuts the text anyway.
            (step > 0 ? flow.setRight(pane.right()) : flow.setLeft(pane.left()));
            return false;
        }
        // A filled neighbour ends the growth on its side for good, because the result goes into
        // goRight or goLeft.
        if (occupied(row, cols[next].index))
            return false;
        edge = next;
        (step > 0 ? flow.setRight(cols[next].end() - 1) : flow.setLeft(cols[next].pos));
        return true;
    };
    // Left-aligned text grows to the right, right-aligned text to the left, and centred text on
    // both sides in turn.
    bool goRight = item.align != CellStyle::Right, goLeft = item.align != CellStyle::Left;
    // Takes no more columns than the text needs. A left-aligned text of 100 in a cell 50 wide,
    // with a padding of 2 and empty neighbours of 40, has 46, then 86, then 126 pixels, so two
    // neighbours are used.
    while ((goRight || goLeft) && flow.width() - 2 * m_pad < needed) {
        if (goRight)
            goRight = widen(1);
        // Checked again because the step to the right may already have made enough room.
        if (goLeft && flow.width() - 2 * m_pad < needed)
            goLeft = widen(-1);
    }
    return flow;
}
