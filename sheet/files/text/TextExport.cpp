// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/text/TextExport.h"

#include "sheet/files/FileSaver.h"
#include "sheet/files/text/TextLayout.h"
#include "sheet/model/Workbook.h"
#include "support/CodePage.h"
#include "support/PrinterCodePages.h"
#include "support/SideBySide.h"

#include <algorithm>
#include <atomic>
#include <vector>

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

namespace {

/// The text of one sheet and the row its current cell ends on (0: none).
struct SheetText {
    QByteArray bytes;
    int lastExportedRow = 0;
};

/// Lays out the visible rows of a sheet, each line but the book's last ended by CR LF.
/// Reads the book only, so that sheets can be laid out side by side.
SheetText sheetText(const Sheet& sheet, bool lastSheet, bool printer,
                    const TextPrintSettings& settings) {
    SheetText text;
    const std::vector<int> widths = SirkyProText(sheet);
    const int lastRow = sheet.lastRow();
    int lineLength = 2;
    for (int w : widths)
        lineLength += w;
    text.bytes.reserve(qsizetype(lastRow) * lineLength);
    TextLineWriter lines(sheet, widths);
    for (int row = 1; row <= lastRow; ++row) {
        if (sheet.rowHidden(row))
            continue;
        QByteArray line = cp1250::encode(lines.line(row));
        if (printer)
            line = PrevedKodovani(settings.CestinaTiskarny, line);
        text.bytes += line;
        if (!(lastSheet && row == lastRow))
            text.bytes += "\r\n";
        if (sheet.lastColInRow(row) > 0)
            text.lastExportedRow = row;
    }
    return text;
}

/// The text in pieces: the printer's opening codes, each sheet's text, the closing codes.
std::vector<QByteArray> textPieces(Workbook& book, bool printer,
                                   const TextPrintSettings& settings) {
    // Formula values are brought up to date first: after that, laying out a sheet only
    // reads the book, and two sheets are laid out at a time.
    book.recalculate();
    const int sheets = book.sheetCount();
    std::vector<SheetText> texts(static_cast<size_t>(sheets));
    std::atomic<int> next = 0;
    const Workbook& reading = book;
    auto layOut = [&] {
        try {
            for (int s = next++; s < sheets; s = next++)
                texts[size_t(s)] =
                    sheetText(reading.sheet(s + 1), s + 1 == sheets, printer, settings);
        } catch (...) {
            next = sheets; // the other thread stops after its sheet
            throw;
        }
    };
    if (sheets > 1)
        runSideBySide(layOut, layOut);
    else
        layOut();

    std::vector<QByteArray> pieces;
    pieces.push_back(printer ? openingCodes(settings) : QByteArray());
    for (int s = 1; s <= sheets; ++s) {
        SheetText& text = texts[size_t(s - 1)];
        pieces.push_back(std::move(text.bytes));
        Sheet& sheet = book.sheet(s);
        if (text.lastExportedRow > 0)
            sheet.setCurrentCell(text.lastExportedRow, sheet.lastColInRow(text.lastExportedRow));
    }
    pieces.push_back(printer ? closingCodes(settings) : QByteArray());
    return pieces;
}

} // namespace

QByteArray TextExport::textBytes(Workbook& book, bool printer, const TextPrintSettings& settings) {
    const std::vector<QByteArray> pieces = textPieces(book, printer, settings);
    qsizetype size = 0;
    for (const QByteArray& piece : pieces)
        size += piece.size();
    QByteArray out;
    out.reserve(size);
    for (const QByteArray& piece : pieces)
        out += piece;
    return out;
}

void TextExport::ZapisText(Workbook& book, const QString& path, bool printer,
                           const TextPrintSettings& settings) {
    FileSaver::save(path, textPieces(book, printer, settings));
}
