// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/text/TabbedText.h"

#include "sheet/model/Workbook.h"
#include "support/CodePage.h"

// Gathers the active sheet in one string, row by row up to its last row, and encodes it once at
// the end. A row whose last column is 0 still yields a bare CR LF.
QByteArray TabbedText::write(const Workbook& book, bool formatted) {
    const Sheet& sheet = book.activeSheet();
    QString text;
    const int lastRow = sheet.lastRow();
    for (int row = 1; row <= lastRow; ++row) {
        const int lastCol = sheet.lastColInRow(row);
        for (int col = 1; col <= lastCol; ++col) {
            if (col > 1)
                text += u'\t';
            text += formatted ? sheet.formattedText(row, col) : sheet.text(row, col);
        }
        text += QStringLiteral("\r\n");
    }
    return cp1250::encode(text);
}
