// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/text/TextExport.h"

#include "sheet/files/FileSaver.h"
#include "sheet/files/text/TextLayout.h"
#include "sheet/model/Workbook.h"
#include "support/CodePage.h"
#include "support/PrinterCodePages.h"

#include <algorithm>

namespace {

QByteArray openingCodes(const TextPrintSettings& s) {
    QByteArray codes;
    if (s.StranaPredTisk)
        codes += '\x0C';
    if (s.CPI == 1)
        codes += "\x1BP";
    else if (s.CPI == 2)
        codes += "\x1BM";
    if (s.KondenzTisk)
        codes += "\x1B\x0F";
    return codes;
}

QByteArray closingCodes(const TextPrintSettings& s) {
    QByteArray codes;
    if (s.StranaPoTisk)
        codes += '\x0C';
    if (s.KondenzTisk)
        codes += '\x12';
    return codes;
}

} // namespace

QByteArray TextExport::textBytes(Workbook& book, bool printer, const TextPrintSettings& settings) {
    QByteArray out;
    if (printer)
        out += openingCodes(settings);
    const int sheets = book.sheetCount();
    for (int s = 1; s <= sheets; ++s) {
        Sheet& sheet = book.sheet(s);
        const std::vector<int> widths = SirkyProText(sheet);
        const int lastRow = sheet.lastRow();
        int lineLength = 2;
        for (int w : widths)
            lineLength += w;
        // Room for the sheet's lines at their longest, growing by doubling at least so
        // that the sheets after it do not copy the text again and again.
        const qsizetype needed = out.size() + qsizetype(lastRow) * lineLength;
        if (needed > out.capacity())
            out.reserve(std::max(needed, out.capacity() * 2));
        int lastExportedRow = 0;
        TextLineWriter lines(sheet, widths);
        for (int row = 1; row <= lastRow; ++row) {
            if (sheet.rowHidden(row))
                continue;
            QByteArray line = cp1250::encode(lines.line(row));
            if (printer)
                line = PrevedKodovani(settings.CestinaTiskarny, line);
            out += line;
            if (!(s == sheets && row == lastRow))
                out += "\r\n";
            if (sheet.lastColInRow(row) > 0)
                lastExportedRow = row;
        }
        if (lastExportedRow > 0)
            sheet.setCurrentCell(lastExportedRow, sheet.lastColInRow(lastExportedRow));
    }
    if (printer)
        out += closingCodes(settings);
    return out;
}

void TextExport::ZapisText(Workbook& book, const QString& path, bool printer,
                           const TextPrintSettings& settings) {
    FileSaver::save(path, textBytes(book, printer, settings));
}
