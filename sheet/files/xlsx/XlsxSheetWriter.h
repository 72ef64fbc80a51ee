// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

struct Cell;
struct lxw_worksheet;
class Sheet;
class XlsxFormats;

/// Writes one sheet through libxlsxwriter in its constant-memory mode (rows in order):
/// column widths and hidden columns, rows with their heights, cells with their formats,
/// formulas with their cached values, frozen panes, protection, and print settings.
class XlsxSheetWriter {
public:
    XlsxSheetWriter(const Sheet& sheet, lxw_worksheet* file, XlsxFormats& formats)
        : m_sheet(sheet), m_file(file), m_formats(formats) {}

    /// Writes everything; a failure of the library raises SheetFileError.
    void write();

private:
    void writeColumns();
    void writeRows();
    void writeCell(int row, const Cell& cell);
    /// The cell's text as UTF-8 with its terminating zero, in a buffer kept for every cell.
    const char* utf8Text(const Cell& cell);
    void writeView();
    void writePrint();

    const Sheet& m_sheet;
    lxw_worksheet* m_file;
    XlsxFormats& m_formats;
    std::string m_utf8;
};
