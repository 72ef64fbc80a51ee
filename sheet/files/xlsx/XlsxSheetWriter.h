// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/files/xlsx/XlsxSheetData.h"

struct lxw_worksheet;
class Sheet;
class XlsxFormats;

/// Writes one sheet's part through libxlsxwriter, all but its rows: column widths and hidden
/// columns, frozen panes, protection, print settings and the used range. The rows, with
/// their heights and cells, are the XlsxSheetData it hands back.
class XlsxSheetWriter {
public:
    XlsxSheetWriter(const Sheet& sheet, lxw_worksheet* file, XlsxFormats& formats)
        : m_sheet(sheet), m_file(file), m_formats(formats) {}

    /// Writes the part's settings and reads the rows; a failure raises SheetFileError.
    XlsxSheetData write();

private:
    void writeColumns();
    void writeView();
    void writePrint();

    const Sheet& m_sheet;
    lxw_worksheet* m_file;
    XlsxFormats& m_formats;
};
