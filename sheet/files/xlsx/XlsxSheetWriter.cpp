// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xlsx/XlsxSheetWriter.h"

#include "sheet/files/ColumnRuns.h"
#include "sheet/files/SheetFileError.h"
#include "sheet/files/xlsx/XlsxFormats.h"
#include "sheet/model/Workbook.h"

#include <xlsxwriter.h>

namespace {

// Passes one sheet's settings to a libxlsxwriter worksheet and returns its rows as separate data.
// write() sets columns, default height, view and print settings first, and only then reads the
// worksheet's used range, because setting columns can already have widened it. XlsxSheetData
// extends that range by the rows and cells, and the result is put back into the worksheet. Error
// codes given to check() become a SheetFileError.
void check(lxw_error error) {
    if (error != LXW_NO_ERROR)
        throw SheetFileError(QString::fromUtf8(lxw_strerror(error)));
}

QByteArray utf8(QStringView text) {
    return text.toUtf8();
}

} // namespace

XlsxSheetData XlsxSheetWriter::write() {
    writeColumns();
    // The model keeps twentieths of a point: 255 becomes 12.75.
    worksheet_set_default_row(m_file, m_sheet.book().defaultRowHeight() / 20.0, LXW_FALSE);
    writeView();
    writePrint();
    // The library writes the part around the rows; its <dimension> covers them too.
    XlsxSheetData::Extent extent{m_file->dim_rowmin, m_file->dim_rowmax, m_file->dim_colmin,
                                 m_file->dim_colmax};
    XlsxSheetData rows(m_sheet, m_formats, extent);
    // The extent's columns never exceed 16384, the mark for "none", so they fit the library's
    // narrower column type.
    m_file->dim_rowmin = lxw_row_t(extent.rowMin);
    m_file->dim_rowmax = lxw_row_t(extent.rowMax);
    m_file->dim_colmin = lxw_col_t(extent.colMin);
    m_file->dim_colmax = lxw_col_t(extent.colMax);
    // The result still refers to the sheet and the formats, so both have to live until its write()
    // is done.
    return rows;
}

void XlsxSheetWriter::writeColumns() {
    // Each run covers neighbouring columns with one call; widths are in 1/256 character, so 2158
    // becomes about 8.43.
    for (const ColumnRun& run : columnRuns(m_sheet)) {
        lxw_row_col_options options{};
        options.hidden = run.hidden;
        check(worksheet_set_column_opt(m_file, lxw_col_t(run.first), lxw_col_t(run.last),
                                       run.width / 256.0, nullptr, &options));
    }
}

void XlsxSheetWriter::writeView() {
    if (m_sheet.fixedRows() > 0 || m_sheet.fixedCols() > 0)
        worksheet_freeze_panes(m_file, lxw_row_t(m_sheet.fixedRows()),
                               lxw_col_t(m_sheet.fixedCols()));
    // Only one range is handed to the library: the last of the selection, which must hold at least
    // one.
    CellRange selected = m_sheet.selection().range(m_sheet.selection().count() - 1);
    // LibreOffice drops a frozen pane whose selection names no cell, and the library names
    // none for A1: select the first cell of the scrolling part instead.
    if (selected == CellRange::cell(1, 1))
        selected = CellRange::cell(m_sheet.fixedRows() + 1, m_sheet.fixedCols() + 1);
    // Still A1 when nothing is frozen, and then no selection is written. With two frozen rows and
    // no frozen column, the line above has turned A1 into A3.
    if (selected != CellRange::cell(1, 1))
        worksheet_set_selection(m_file, lxw_row_t(selected.row1 - 1), lxw_col_t(selected.col1 - 1),
                                lxw_row_t(selected.row2 - 1), lxw_col_t(selected.col2 - 1));
    if (m_sheet.book().viewScale() != 100)
        worksheet_set_zoom(m_file, uint16_t(m_sheet.book().viewScale()));
    // Protects the sheet without a password and with the library's default options.
    if (m_sheet.isProtected())
        worksheet_protect(m_file, nullptr, nullptr);
}

void XlsxSheetWriter::writePrint() {
    const PrintSettings& p = m_sheet.print();
    lxw_header_footer_options header{};
    header.margin = p.headerMargin;
    lxw_header_footer_options footer{};
    footer.margin = p.footerMargin;
    // Cut to 255 UTF-16 units before the conversion, as the library refuses longer texts. The
    // temporary byte array lives until the call returns, so its pointer stays valid that long.
    check(worksheet_set_header_opt(m_file, utf8(p.header.left(255)).constData(), &header));
    check(worksheet_set_footer_opt(m_file, utf8(p.footer.left(255)).constData(), &footer));
    worksheet_set_margins(m_file, p.leftMargin, p.rightMargin, p.topMargin, p.bottomMargin);
    if (p.hCenter)
        worksheet_center_horizontally(m_file);
    if (p.vCenter)
        worksheet_center_vertically(m_file);
    if (p.leftToRight)
        worksheet_print_across(m_file);
    worksheet_gridlines(m_file, uint8_t((m_sheet.showGridLines() ? LXW_SHOW_SCREEN_GRIDLINES : 0) |
                                        (p.gridLines ? LXW_SHOW_PRINT_GRIDLINES : 0)));
    // The file has a single setting for both headings, so either one switches on both.
    if (p.rowHeading || p.colHeading)
        worksheet_print_row_col_headers(m_file);
    if (p.landscape)
        worksheet_set_landscape(m_file);
    worksheet_set_paper(m_file, 9); // A4
    // Must come before the fit to pages: in the library the two exclude each other and the later
    // call wins.
    worksheet_set_print_scale(m_file, uint16_t(p.scale));
    if (p.fitToPages)
        worksheet_fit_to_pages(m_file, uint16_t(p.pagesWide), uint16_t(p.pagesTall));
    // The model counts rows and columns from 1, the library from 0.
    if (!p.printArea.isEmpty())
        check(worksheet_print_area(m_file, lxw_row_t(p.printArea.row1 - 1),
                                   lxw_col_t(p.printArea.col1 - 1), lxw_row_t(p.printArea.row2 - 1),
                                   lxw_col_t(p.printArea.col2 - 1)));
}
