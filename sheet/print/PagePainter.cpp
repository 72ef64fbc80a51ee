// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/print/PagePainter.h"

#include "sheet/model/Workbook.h"
#include "sheet/view/SheetFonts.h"
#include "sheet/view/SheetFrameBuilder.h"
#include "sheet/view/SheetPainter.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

/// One line of a header part: its runs with their fonts.
struct Piece {
    // Holds no line break and is never empty; an empty line is a Line without pieces.
    QString text;
    QFont font;
};
using Line = std::vector<Piece>;

// Family and size fall back to the base font, but the four style flags come from the run alone, so
// a bold default font does not make headers bold.
QFont runFont(const SheetFont& base, const HeaderRun& run, double dpi) {
    SheetFont f = base;
    if (!run.family.isEmpty())
        f.name = run.family;
    // SheetFont sizes are in twentieths of a point: 10 points are stored as 200, which at 600 dpi
    // gives 200 / 20 / 72 * 600, about 83 pixels.
    if (run.points > 0)
        f.size = run.points * 20;
    f.bold = run.bold;
    f.italic = run.italic;
    f.underline = run.underline;
    f.strikeOut = run.strikeOut;
    return SheetFonts::toQFont(f, f.size / 20.0 / 72.0 * dpi);
}

/// The runs of one part split into lines at the line breaks.
std::vector<Line> lines(const std::vector<HeaderRun>& runs, const SheetFont& base, double dpi) {
    // Starting with one line lets a run continue the line the previous run ended on: "a\nb"
    // followed by "c" gives the lines "a" and "bc".
    std::vector<Line> out(1);
    for (const HeaderRun& run : runs) {
        const QFont font = runFont(base, run, dpi);
        const QStringList parts = run.text.split(u'\n');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                out.emplace_back();
            if (!parts[i].isEmpty())
                out.back().push_back({parts[i], font});
        }
    }
    return out;
}

// Adds up the same advances that paintMargin steps by, so right-aligned text ends at the right
// edge.
int lineWidth(const Line& line) {
    int width = 0;
    for (const Piece& p : line)
        width += QFontMetrics(p.font).horizontalAdvance(p.text);
    return width;
}

int lineHeight(const Line& line, const QFont& base) {
    // Starting from the base font gives an empty line a height, so blank lines in a header keep
    // their space.
    int height = QFontMetrics(base).height();
    for (const Piece& p : line)
        height = std::max(height, QFontMetrics(p.font).height());
    return height;
}

} // namespace

PagePainter::PagePainter(const Workbook& book) : m_book(book) {}

PageMetrics PagePainter::metrics(const Workbook& book, double dpi) {
    PageMetrics m;
    m.dpi = dpi;
    m.charWidth = SheetFonts::charWidth(book, dpi);
    // charWidth must be set by now, because scale() passes it on to the SheetScale. The headings
    // are measured at 100 %, and the paginator scales them later.
    const SheetFrameBuilder builder(book, book.activeSheet(), m.scale(100));
    m.headingWidth = builder.headingWidth();
    m.headingHeight = builder.headingHeight();
    return m;
}

void PagePainter::paint(QPainter& painter, const SheetPages& pages, int index,
                        const HeaderContext& context) const {
    const Sheet& sheet = m_book.sheet(pages.sheet);
    const PrintSettings& s = pages.settings;
    // Bands, block and heading sizes come from the pagination, so the cells land where the page
    // breaks were computed.
    const SheetFrame frame =
        SheetFrameBuilder(m_book, sheet, pages.scale)
            .pageFrame(pages.rowsOf(index), pages.colsOf(index), pages.block(index),
                       pages.headingWidth, pages.headingHeight, s.gridLines, s.noColor);
    SheetPainter(sheet, frame).paint(painter);
    paintMargin(painter, pages, s.header, context, false);
    paintMargin(painter, pages, s.footer, context, true);
}

void PagePainter::paintMargin(QPainter& painter, const SheetPages& pages, const QString& text,
                              const HeaderContext& context, bool footer) const {
    const HeaderSections sections = HeaderFooter::expand(text, context);
    if (sections.isBlank())
        return;
    const double dpi = pages.scale.dpi();
    const SheetFont& base = m_book.defaultFont();
    const QFont baseFont = SheetFonts::toQFont(base, base.size / 20.0 / 72.0 * dpi);
    const PrintSettings& s = pages.settings;
    // A negative margin counts as 0; half an inch at 600 dpi is 300 pixels.
    const int edge = static_cast<int>(
        std::lround(std::max(0.0, footer ? s.footerMargin : s.headerMargin) * dpi));
    // QRect::right() is the last pixel inside, so 1 is added to get the edge itself.
    const int left = pages.content.left(), right = pages.content.right() + 1;
    painter.save();
    // The text lies in the margins, outside the cells, so no clip left on the painter may cut it;
    // restore() brings the old state back.
    painter.setClipping(false);
    painter.setPen(Qt::black);
    const std::vector<HeaderRun>* parts[] = {&sections.left, &sections.center, &sections.right};
    for (int part = 0; part < 3; ++part) {
        const std::vector<Line> partLines = lines(*parts[part], base, dpi);
        // The height of all lines is needed first, because a footer is placed upwards from the
        // bottom: with paper 7000 high, edge 300 and total 200 it starts at 6500 and ends at 6700.
        int total = 0;
        for (const Line& line : partLines)
            total += lineHeight(line, baseFont);
        // A header hangs from its margin, a footer stands on its own.
        int y = footer ? pages.paper.height() - edge - total : edge;
        for (const Line& line : partLines) {
            const int height = lineHeight(line, baseFont);
            const int width = lineWidth(line);
            // Centring is between the side margins: left 300, right 4700 and width 1000 give x =
            // 2000.
            int x = part == 0 ? left : part == 2 ? right - width : (left + right - width) / 2;
            // drawText takes the baseline, so the largest ascent puts pieces of different sizes on
            // a common one.
            int ascent = 0;
            for (const Piece& p : line)
                ascent = std::max(ascent, QFontMetrics(p.font).ascent());
            for (const Piece& p : line) {
                painter.setFont(p.font);
                painter.drawText(QPoint(x, y + ascent), p.text);
                x += QFontMetrics(p.font).horizontalAdvance(p.text);
            }
            y += height;
        }
    }
    painter.restore();
}
