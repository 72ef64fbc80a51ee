// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/print/Paginator.h"

#include "sheet/model/EF1Error.h"
#include "sheet/model/Sheet.h"

#include <algorithm>
#include <cmath>

namespace {

// Cuts the printed cells of a sheet into row and column bands that fit between the margins, in
// device pixels, and maps a page number back to one band of each. paginate turns paper and margins
// into pixels, a negative margin counting as 0, and has layout measure and cut the bands at a
// given scale. For fitting, it repeats layout at different scales and keeps the best result. The
// page lookups divide by the band counts, so they may be called only for pages from 0 to
// pageCount() - 1.
int pixels(double inches, double dpi) {
    return static_cast<int>(std::lround(std::max(0.0, inches) * dpi));
}

// Halves round away from zero: 45 pixels at 50 % become 23.
int scaled(double size, int percent) {
    return static_cast<int>(std::lround(size * percent / 100.0));
}

} // namespace

// With 3 row bands and 2 column bands, page 4 is row band 4 / 2 = 2 when going left to right, and
// 4 % 3 = 1 when going down first.
const AxisBand& SheetPages::rowsOf(int page) const {
    const auto n = static_cast<int>(settings.leftToRight ? page / int(colBands.size())
                                                         : page % int(rowBands.size()));
    return rowBands.at(static_cast<size_t>(n));
}

// Mirrors rowsOf, and both must change together: page 4 of that example has column band 4 % 2 = 0
// or 4 / 3 = 1.
const AxisBand& SheetPages::colsOf(int page) const {
    const auto n = static_cast<int>(settings.leftToRight ? page % int(colBands.size())
                                                         : page / int(rowBands.size()));
    return colBands.at(static_cast<size_t>(n));
}

QRect SheetPages::block(int page) const {
    // Uses this page's own bands, so a short last page is centred by itself: a block 1000 wide in
    // 4000 of content moves right by 1500.
    const int width = headingWidth + colsOf(page).length;
    const int height = headingHeight + rowsOf(page).length;
    const int x =
        content.left() + (settings.hCenter ? std::max(0, (content.width() - width) / 2) : 0);
    const int y =
        content.top() + (settings.vCenter ? std::max(0, (content.height() - height) / 2) : 0);
    return QRect(x, y, width, height);
}

Paginator::Paginator(const PageMetrics& metrics, const QSizeF& paper)
    : m_metrics(metrics), m_paper(paper) {}

CellRange Paginator::printedArea(const Sheet& sheet, const PrintSettings& settings) {
    const int lastRow = sheet.lastRow(), lastCol = sheet.lastCol();
    if (lastRow <= 0 || lastCol <= 0)
        return {};
    const CellRange used{1, 1, lastRow, lastCol};
    // A print area of rows 1 to 100 on a sheet used down to row 40 gives rows 1 to 40.
    return settings.printArea.isEmpty() ? used : settings.printArea.intersected(used);
}

SheetPages Paginator::paginate(const Sheet& sheet, int sheetIndex, const PrintSettings& settings,
                               const CellRange& area) const {
    SheetPages pages;
    pages.sheet = sheetIndex;
    pages.area = area;
    pages.settings = settings;
    const double dpi = m_metrics.dpi;
    // The paper is turned before the margins are taken off, so they apply to the page as it is
    // read.
    const QSizeF paper = settings.landscape ? m_paper.transposed() : m_paper;
    pages.paper = QSize(pixels(paper.width(), dpi), pixels(paper.height(), dpi));
    const int left = pixels(settings.leftMargin, dpi), top = pixels(settings.topMargin, dpi);
    pages.content = QRect(left, top, pages.paper.width() - left - pixels(settings.rightMargin, dpi),
                          pages.paper.height() - top - pixels(settings.bottomMargin, dpi));
    if (pages.content.width() <= 0 || pages.content.height() <= 0)
        throw EF1Error(QStringLiteral("Okraje stránky nenechávají místo pro tisk"));
    if (!settings.fitToPages)
        return layout(sheet, settings, area, settings.scale, std::move(pages));

    // Fitting: the largest scale up to 100 % that keeps within the pages asked for.
    const auto fits = [&](const SheetPages& p) {
        // A limit of 0 or less leaves that direction free.
        return (settings.pagesWide <= 0 || int(p.colBands.size()) <= settings.pagesWide) &&
               (settings.pagesTall <= 0 || int(p.rowBands.size()) <= settings.pagesTall);
    };
    // pages is passed by copy, so each trial starts from the same paper, content and settings.
    SheetPages best = layout(sheet, settings, area, 100, pages);
    if (fits(best))
        return best;
    int low = SheetScale::MinZoom, high = 99;
    // The smallest scale is the fallback and is returned even when it needs more pages than asked
    // for.
    best = layout(sheet, settings, area, low, pages);
    while (low < high) {
        // Rounding up ends the loop: with low 98 and high 99 the middle is 99, whereas rounding
        // down would give 98 and leave low unchanged on a fit. The search takes it that a smaller
        // scale never needs more pages, and best always holds the layout at low.
        const int middle = (low + high + 1) / 2;
        SheetPages trial = layout(sheet, settings, area, middle, pages);
        if (fits(trial)) {
            low = middle;
            best = std::move(trial);
        } else {
            high = middle - 1;
        }
    }
    return best;
}

SheetPages Paginator::layout(const Sheet& sheet, const PrintSettings& settings,
                             const CellRange& area, int percent, SheetPages pages) const {
    // The scale comes first, as the band sizes below are measured with it.
    pages.scale = m_metrics.scale(percent);
    pages.headingWidth = settings.rowHeading ? scaled(m_metrics.headingWidth, percent) : 0;
    pages.headingHeight = settings.colHeading ? scaled(m_metrics.headingHeight, percent) : 0;
    const int width = pages.content.width() - pages.headingWidth;
    const int height = pages.content.height() - pages.headingHeight;
    // Checked again here because the headings repeat on each page and take room from the cells.
    if (width <= 0 || height <= 0)
        throw EF1Error(QStringLiteral("Okraje stránky nenechávají místo pro tisk"));
    pages.rowBands.clear();
    pages.colBands.clear();
    if (area.isEmpty())
        return pages;
    const SheetScale& scale = pages.scale;
    // Hidden rows measure 0, which bands() leaves out. With 1000 pixels of height, three rows of
    // 400 give the bands 1..2 and 3.
    pages.rowBands = bands(
        [&](int row) { return sheet.rowHidden(row) ? 0 : scale.rowPixels(sheet.rowHeight(row)); },
        area.row1, area.row2, height);
    pages.colBands = bands(
        [&](int col) {
            return sheet.columnHidden(col) ? 0 : scale.columnPixels(sheet.columnWidth(col));
        },
        area.col1, area.col2, width);
    if (pages.rowBands.empty() || pages.colBands.empty()) {
        // Everything hidden: nothing to print.
        pages.rowBands.clear();
        // Both lists end up either filled or empty together, so pageCount() is 0 and neither holds
        // stray bands.
        pages.colBands.clear();
    }
    return pages;
}
