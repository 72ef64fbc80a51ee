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
#include <condition_variable>
#include <mutex>
#include <string>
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

/// The bytes of a sheet's text when each line is as wide as its columns.
size_t likelySize(const Sheet& sheet) {
    size_t line = 2;
    for (int width : SirkyProText(sheet))
        line += size_t(width);
    return size_t(sheet.lastRow()) * line;
}

/// Lays out the visible rows of a sheet into text (cleared first), each line but the
/// book's last ended by CR LF; the row its current cell ends on (0: none). Reads the book
/// only, so that sheets can be laid out side by side.
int sheetText(const Sheet& sheet, bool lastSheet, bool printer, const TextPrintSettings& settings,
              std::string& text) {
    text.clear();
    int lastExportedRow = 0;
    const std::vector<int> widths = SirkyProText(sheet);
    const int lastRow = sheet.lastRow();
    TextLineWriter lines(sheet, widths);
    for (int row = 1; row <= lastRow; ++row) {
        if (sheet.rowHidden(row))
            continue;
        const size_t lineStart = text.size();
        appendEncoded(CodePage::Cp1250, lines.line(row), text);
        if (printer) { // the conversions keep the length
            const QByteArray line = PrevedKodovani(
                settings.CestinaTiskarny,
                QByteArray(text.data() + lineStart, qsizetype(text.size() - lineStart)));
            text.replace(lineStart, std::string::npos, line.constData(), size_t(line.size()));
        }
        if (!(lastSheet && row == lastRow))
            text += "\r\n";
        if (sheet.lastColInRow(row) > 0)
            lastExportedRow = row;
    }
    return lastExportedRow;
}

/// Hands the text to `out` (called with QByteArrayView pieces, in order, never two calls
/// at once): the printer's opening codes, each sheet's text, the closing codes. Two sheets
/// are laid out at a time; a sheet goes out as soon as the sheets before it have.
template <class Out>
void writeText(Workbook& book, bool printer, const TextPrintSettings& settings, Out&& out) {
    // Formula values are brought up to date first: after that, laying out a sheet only
    // reads the book.
    book.recalculate();
    const int sheets = book.sheetCount();
    if (printer)
        out(QByteArrayView(openingCodes(settings)));
    std::vector<int> lastExportedRows(static_cast<size_t>(sheets), 0);
    std::mutex mutex;
    std::condition_variable turn;
    int handedOut = 0; ///< sheets given to out
    bool stopped = false;
    std::atomic<int> next = 0;
    const Workbook& reading = book;
    // Both buffers are taken here, on this thread's heap, as large as the first sheet's
    // text is likely to be; each is used again for its thread's next sheet.
    std::string buffers[2];
    if (sheets > 0) {
        const size_t likely = likelySize(book.sheet(1));
        for (std::string& buffer : buffers)
            buffer.reserve(likely);
    }
    auto layOut = [&](std::string& text) {
        try {
            for (int s = next++; s < sheets; s = next++) {
                lastExportedRows[size_t(s)] =
                    sheetText(reading.sheet(s + 1), s + 1 == sheets, printer, settings, text);
                std::unique_lock lock(mutex);
                turn.wait(lock, [&] { return handedOut == s || stopped; });
                if (stopped)
                    return;
                lock.unlock();
                out(QByteArrayView(text.data(), qsizetype(text.size())));
                lock.lock();
                ++handedOut;
                turn.notify_all();
            }
        } catch (...) {
            const std::lock_guard lock(mutex);
            stopped = true; // the other thread stops after its sheet
            next = sheets;
            turn.notify_all();
            throw;
        }
    };
    if (sheets > 1)
        runSideBySide([&] { layOut(buffers[0]); }, [&] { layOut(buffers[1]); });
    else
        layOut(buffers[0]);
    if (printer)
        out(QByteArrayView(closingCodes(settings)));

    for (int s = 1; s <= sheets; ++s) {
        const int row = lastExportedRows[size_t(s - 1)];
        Sheet& sheet = book.sheet(s);
        if (row > 0)
            sheet.setCurrentCell(row, sheet.lastColInRow(row));
    }
}

} // namespace

QByteArray TextExport::textBytes(Workbook& book, bool printer, const TextPrintSettings& settings) {
    QByteArray text;
    writeText(book, printer, settings, [&](QByteArrayView piece) { text += piece; });
    return text;
}

void TextExport::ZapisText(Workbook& book, const QString& path, bool printer,
                           const TextPrintSettings& settings) {
    FileSaver::save(
        path, [&](const FileSaver::Pieces& write) { writeText(book, printer, settings, write); });
}
