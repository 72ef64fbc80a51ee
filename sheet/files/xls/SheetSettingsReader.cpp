// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/SheetSettingsReader.h"

#include "sheet/files/xls/BiffIds.h"
#include "sheet/files/xls/BiffText.h"
#include "sheet/files/xls/ByteReader.h"
#include "sheet/model/Workbook.h"

#include <algorithm>

namespace {
// Collects a sheet's settings record by record into members, and transfers them to the sheet in
// one later step. The dispatcher returns false for an id it does not handle, so the caller can
// treat that record otherwise. Order matters for the selection: which pane's record wins depends
// on the frozen flag and the active pane gathered earlier. Values a record never supplied keep
// their initial markers, which the final step tests before it touches the sheet or the book.
QString optionalText(const QByteArray& data, const BiffText& text) {
    if (data.isEmpty())
        return {};
    ByteReader in(data);
    // Excel 5/95 gives the length in one byte.
    return text.isBiff5() ? text.shortString(in) : text.string(in);
}
} // namespace

bool SheetSettingsReader::read(uint16_t id, const QByteArray& data) {
    ByteReader in(data);
    switch (id) {
    case biff::Row: {
        const int row = in.u16();
        in.skip(4);
        const uint16_t height = in.u16();
        in.skip(4);
        const uint16_t flags = in.u16();
        // The file counts rows from 0 and the sheet from 1. The top bit of the height is not part
        // of it; 0x40 marks a height of the row's own and 0x20 a hidden row.
        m_rows.push_back({row + 1, height & 0x7FFF, (flags & 0x40) != 0, (flags & 0x20) != 0});
        return true;
    }
    case biff::ColInfo: {
        const int first = in.u16(), last = in.u16(), width = in.u16();
        in.u16();
        const uint16_t flags = in.u16();
        // A span starting past the last column is dropped, and one that only ends past it is cut
        // there, so applyLayout never loops over columns the sheet lacks.
        if (first < Sheet::MaxCol)
            m_columns.push_back({first + 1, std::min(last, Sheet::MaxCol - 1) + 1, width,
                                 (flags & 0x02) != 0, (flags & 0x01) != 0});
        return true;
    }
    case biff::DefColWidth:
        // The record counts whole characters, while ColInfo widths are in 256ths of one: 8 becomes
        // 2048. The cap takes effect from 256 characters, where the product would be 65536.
        m_defaultColumnWidth = std::min(in.u16() * 256, 65535);
        return true;
    case biff::DefaultRowHeight:
        in.u16();
        m_defaultRowHeight = in.u16() & 0x7FFF;
        return true;
    case biff::Window2: {
        const uint16_t flags = in.u16();
        m_showGridLines = flags & 0x02;
        m_showHeadings = flags & 0x04;
        m_frozen = flags & 0x08;
        m_topRow = in.u16();
        m_leftCol = in.u16();
        return true;
    }
    case biff::Pane:
        m_fixedCols = in.u16();
        m_fixedRows = in.u16();
        in.skip(4);
        m_activePane = in.u16();
        return true;
    case biff::Scl: {
        const int num = in.u16(), den = in.u16();
        // The zoom is a fraction, 3/4 giving 75. With a zero denominator the zoom stays as it was,
        // and the initial 0 is outside the range apply() accepts.
        if (den > 0)
            m_zoom = num * 100 / den;
        return true;
    }
    case biff::Selection:
        readSelection(data);
        return true;
    case biff::Protect:
        m_protected = in.u16() != 0;
        return true;
    case biff::Header:
        m_print.header = optionalText(data, m_text);
        return true;
    case biff::Footer:
        m_print.footer = optionalText(data, m_text);
        return true;
    case biff::LeftMargin:
        m_print.leftMargin = in.f64();
        return true;
    case biff::RightMargin:
        m_print.rightMargin = in.f64();
        return true;
    case biff::TopMargin:
        m_print.topMargin = in.f64();
        return true;
    case biff::BottomMargin:
        m_print.bottomMargin = in.f64();
        return true;
    case biff::HCenter:
        m_print.hCenter = in.u16() != 0;
        return true;
    case biff::VCenter:
        m_print.vCenter = in.u16() != 0;
        return true;
    case biff::PrintGridlines:
        m_print.gridLines = in.u16() != 0;
        return true;
    case biff::PrintHeaders:
        // The file has one flag for both headings, so they are switched together.
        m_print.rowHeading = m_print.colHeading = in.u16() != 0;
        return true;
    case biff::WsBool:
        m_print.fitToPages = (in.u16() & 0x0100) != 0;
        return true;
    case biff::Setup:
        readSetup(data);
        return true;
    default:
        return false;
    }
}

void SheetSettingsReader::readSetup(const QByteArray& data) {
    ByteReader in(data);
    in.u16();
    const int scale = in.u16();
    in.u16();
    const int wide = in.u16(), tall = in.u16();
    const uint16_t flags = in.u16();
    in.skip(4);
    m_print.headerMargin = in.f64();
    m_print.footerMargin = in.f64();
    m_print.leftToRight = flags & 0x01;
    m_print.noColor = flags & 0x08;
    m_print.pagesWide = wide;
    m_print.pagesTall = tall;
    // With bit 0x04 set, the scale and orientation are not meaningful and the defaults stay. Bit
    // 0x02 means portrait, so landscape is its opposite.
    if (!(flags & 0x04)) { // the printer part holds values
        m_print.scale = std::clamp(scale, 10, 400);
        m_print.landscape = !(flags & 0x02);
    }
}

void SheetSettingsReader::readSelection(const QByteArray& data) {
    ByteReader in(data);
    const int pane = in.u8();
    // The active pane's selection wins, pane 3 standing for an unfrozen window. Another pane's
    // record is accepted only while nothing is stored yet, and the active pane's record replaces
    // it if it comes later.
    if (pane != (m_frozen ? m_activePane : 3) && !m_selection.empty())
        return;
    const int row = in.u16(), col = in.u16();
    in.u16();
    const int count = in.u16();
    std::vector<CellRange> ranges;
    for (int i = 0; i < count; ++i) {
        const int r1 = in.u16(), r2 = in.u16(), c1 = in.u8(), c2 = in.u8();
        ranges.push_back(CellRange::spanning(r1 + 1, c1 + 1, r2 + 1, c2 + 1));
    }
    // A current cell past the last column discards the whole record, leaving any earlier selection
    // in place.
    if (col >= Sheet::MaxCol)
        return;
    m_selection = std::move(ranges);
    m_currentRow = row + 1;
    m_currentCol = col + 1;
}

void SheetSettingsReader::applyLayout(Sheet& sheet) const {
    // This must come before the columns, which are compared with the sheet's default width below.
    if (m_defaultColumnWidth >= 0)
        sheet.setDefaultColumnWidth(m_defaultColumnWidth);
    for (const ColumnLayout& c : m_columns) {
        for (int col = c.first; col <= c.last; ++col) {
            // A width equal to the default is set only when the column is flagged as having its
            // own; otherwise the column keeps following the default.
            if (c.own || c.width != sheet.defaultColumnWidth())
                sheet.setColumnWidth(col, c.width);
            if (c.hidden)
                sheet.setColumnHidden(col, true);
        }
    }
    for (const RowLayout& r : m_rows) {
        // A height without the own flag is ignored, so the row follows the default height.
        if (r.ownHeight)
            sheet.setRowHeight(r.row, r.height);
        if (r.hidden)
            sheet.setRowHidden(r.row, true);
    }
}

void SheetSettingsReader::apply(Sheet& sheet, bool bookWide) const {
    if (bookWide && m_defaultRowHeight >= 0)
        sheet.book().setDefaultRowHeight(m_defaultRowHeight);
    // The initial 0 fails this test, so a sheet without a zoom record leaves the book's scale
    // alone.
    if (bookWide && m_zoom >= 10 && m_zoom <= 400)
        sheet.book().setViewScale(m_zoom);
    applyLayout(sheet);
    sheet.setShowGridLines(m_showGridLines);
    sheet.setShowRowHeading(m_showHeadings);
    sheet.setShowColHeading(m_showHeadings);
    sheet.setTopRow(m_topRow + 1);
    sheet.setLeftCol(std::min(m_leftCol, Sheet::MaxCol - 1) + 1);
    // The pane sizes are row and column counts only when the window is frozen; an unfrozen split
    // gives positions there. The limits leave at least one row and one column to scroll.
    if (m_frozen) {
        sheet.setFixedRows(std::min(m_fixedRows, Sheet::MaxRow - 1));
        sheet.setFixedCols(std::min(m_fixedCols, Sheet::MaxCol - 1));
    }
    if (!m_selection.empty())
        sheet.assignSelection(m_selection, m_currentRow, m_currentCol);
    sheet.setProtected(m_protected);
    sheet.setPrint(m_print);
}
