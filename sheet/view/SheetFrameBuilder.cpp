// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/view/SheetFrameBuilder.h"

#include "sheet/model/Workbook.h"
#include "sheet/view/SheetFonts.h"

#include <QFontMetrics>

namespace {

// Turns a sheet and a scale into a SheetFrame ready for painting. rowPixels() and colPixels() give
// a single size, 0 when hidden, and serve both the direct queries and the size functions handed to
// AxisLayout, so the two cannot disagree. viewFrame() takes options and scroll position from the
// sheet, while pageFrame() takes them from its caller; both make room for the headings by starting
// the axes after them.
int rowPixels(const Sheet& sheet, const SheetScale& scale, int row) {
    return sheet.rowHidden(row) ? 0 : scale.rowPixels(sheet.rowHeight(row));
}

int colPixels(const Sheet& sheet, const SheetScale& scale, int col) {
    return sheet.columnHidden(col) ? 0 : scale.columnPixels(sheet.columnWidth(col));
}

} // namespace

SheetFrameBuilder::SheetFrameBuilder(const Workbook& book, const Sheet& sheet,
                                     const SheetScale& scale)
    : m_book(book), m_sheet(sheet), m_scale(scale) {}

SheetFrame SheetFrameBuilder::viewFrame(const QSize& viewport) const {
    SheetFrame f;
    f.scale = m_scale;
    f.area = QRect(QPoint(0, 0), viewport);
    f.rowHeadings = m_sheet.showRowHeading();
    f.colHeadings = m_sheet.showColHeading();
    f.gridLines = m_sheet.showGridLines();
    f.selection = true;
    // Must be set before the columns are laid out below, since that call reads it from the frame.
    f.colSize = colSizeFn();
    const int left = f.rowHeadings ? headingWidth() : 0;
    const int top = f.colHeadings ? headingHeight() : 0;
    f.rows = AxisLayout::build(rowSizeFn(), Sheet::MaxRow, m_sheet.fixedRows(), m_sheet.topRow(),
                               top, viewport.height());
    f.cols = AxisLayout::build(f.colSize, Sheet::MaxCol, m_sheet.fixedCols(), m_sheet.leftCol(),
                               left, viewport.width());
    return f;
}

SheetFrame SheetFrameBuilder::pageFrame(const AxisBand& rows, const AxisBand& cols,
                                        const QRect& block, int headingWidth, int headingHeight,
                                        bool gridLines, bool noColor) const {
    SheetFrame f;
    f.scale = m_scale;
    f.area = block;
    // A size of 0 doubles as the switch that turns the headings off.
    f.rowHeadings = headingWidth > 0;
    f.colHeadings = headingHeight > 0;
    f.gridLines = gridLines;
    f.noColor = noColor;
    f.page = true;
    f.colSize = colSizeFn();
    const int left = block.left() + headingWidth;
    const int top = block.top() + headingHeight;
    // The band's last row takes the place of the sheet's, and nothing is frozen on a page.
    // QRect::bottom() is inclusive but the limit is not: a block at 100 with height 50 has its
    // bottom at 149 and passes 150, just as viewFrame() passes the plain viewport height.
    f.rows = AxisLayout::build(rowSizeFn(), rows.last, 0, rows.first, top, block.bottom() + 1,
                               rows.offset);
    f.cols = AxisLayout::build(f.colSize, cols.last, 0, cols.first, left, block.right() + 1,
                               cols.offset);
    return f;
}

int SheetFrameBuilder::rowSize(int row) const {
    return rowPixels(m_sheet, m_scale, row);
}

int SheetFrameBuilder::colSize(int col) const {
    return colPixels(m_sheet, m_scale, col);
}

// The functions hold the sheet and a copy of the scale, so a frame may outlive its builder.
AxisLayout::SizeFn SheetFrameBuilder::rowSizeFn() const {
    // The sheet is held by pointer, so it must outlive every frame that keeps such a function.
    // Later calls see changed sizes, but segments already laid out do not.
    return [sheet = &m_sheet, scale = m_scale](int row) { return rowPixels(*sheet, scale, row); };
}

AxisLayout::SizeFn SheetFrameBuilder::colSizeFn() const {
    return [sheet = &m_sheet, scale = m_scale](int col) { return colPixels(*sheet, scale, col); };
}

int SheetFrameBuilder::headingHeight() const {
    // Follows the book's default row height at the current zoom, whatever heights single rows
    // have.
    return m_scale.rowPixels(m_book.defaultRowHeight());
}

int SheetFrameBuilder::headingWidth() const {
    const SheetFont& f = m_book.defaultFont();
    // The same conversion as in SheetFonts, so the width is measured in the font size the headings
    // are painted with.
    const QFont font = SheetFonts::toQFont(f, m_scale.fontPixels(f.size / 20.0));
    // Room for the widest row number, 65536, and a little air on both sides.
    return QFontMetrics(font).horizontalAdvance(QStringLiteral("00000")) + m_scale.pointPixels(6);
}

SheetScale SheetFrameBuilder::screenScale(const Workbook& book, double dpi) {
    // The digit width is measured at 100 %, because the zoom is passed separately and would
    // otherwise count twice.
    return SheetScale(dpi, book.viewScale(), SheetFonts::charWidth(book, dpi));
}
