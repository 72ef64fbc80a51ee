// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/XlsWriter.h"

#include "sheet/files/xls/BiffIds.h"
#include "sheet/files/xls/BiffStream.h"
#include "sheet/files/xls/ByteWriter.h"
#include "sheet/files/xls/ExternSheets.h"
#include "sheet/files/xls/OleStorage.h"
#include "sheet/files/xls/SstWriter.h"
#include "sheet/files/xls/XlsSheetWriter.h"
#include "sheet/files/xls/XlsStyleWriter.h"
#include "sheet/model/Workbook.h"

#include <future>
#include <vector>

namespace {

void u16Record(BiffStream& out, uint16_t id, uint16_t value) {
    ByteWriter w;
    w.u16(value);
    out.record(id, w.data());
}

void writeBookHeader(BiffStream& out, const Workbook& book) {
    ByteWriter bof;
    bof.u16(0x0600);
    bof.u16(0x0005); // workbook globals
    bof.u16(0x0DBB);
    bof.u16(0x07CC);
    bof.u32(0x000000C1);
    bof.u32(0x00000306);
    out.record(biff::Bof, bof.data());
    u16Record(out, biff::InterfaceHdr, 1200);
    u16Record(out, biff::Mms, 0);
    out.record(biff::InterfaceEnd, {});
    ByteWriter access;
    access.unicodeString(QStringLiteral("Datoskop"));
    access.bytes(QByteArray(112 - access.size(), ' '));
    out.record(biff::WriteAccess, access.data());
    u16Record(out, biff::CodePage, 1200);
    u16Record(out, biff::Dsf, 0);
    ByteWriter tabs;
    for (int i = 1; i <= book.sheetCount(); ++i)
        tabs.u16(uint16_t(i));
    out.record(biff::TabId, tabs.data());
    u16Record(out, biff::FnGroupCount, 14);
    for (uint16_t id :
         {biff::WindowProtect, biff::Protect, biff::Password, biff::Prot4Rev, biff::Prot4RevPass})
        u16Record(out, id, 0);
    ByteWriter window;
    window.u16(0x0168);
    window.u16(0x001E);
    window.u16(0x3A00);
    window.u16(0x2300);
    window.u16(uint16_t(0x18 | (book.showTabs() ? 0x20 : 0)));
    window.u16(uint16_t(book.activeSheetIndex() - 1));
    window.u16(0);
    window.u16(1);
    window.u16(600);
    out.record(biff::Window1, window.data());
    for (uint16_t id : {biff::Backup, biff::HideObj, biff::DateMode})
        u16Record(out, id, 0);
    u16Record(out, biff::Precision, 1);
    u16Record(out, biff::RefreshAll, 0);
    u16Record(out, biff::BookBool, 0);
}

/// The built-in name Print_Area of a sheet whose print area is set.
QByteArray printAreaName(int sheet, const CellRange& area, uint16_t extern_) {
    ByteWriter formula;
    formula.u8(0x3B); // ptgArea3d
    formula.u16(extern_);
    formula.u16(uint16_t(area.row1 - 1));
    formula.u16(uint16_t(area.row2 - 1));
    formula.u16(uint16_t(area.col1 - 1));
    formula.u16(uint16_t(area.col2 - 1));
    ByteWriter w;
    w.u16(0x0020); // built-in
    w.u8(0);
    w.u8(1);
    w.u16(uint16_t(formula.size()));
    w.u16(0);
    w.u16(uint16_t(sheet + 1));
    w.zeros(4);
    w.u8(0);
    w.u8(0x06); // Print_Area
    w.bytes(formula.data());
    return w.data();
}

} // namespace

void XlsWriter::writeStream(const Workbook& book, OleStorage::StreamWriter& out) {
    const XlsStyleWriter styles(book);
    SstWriter sst(book.strings());
    ExternSheets externs;
    // The globals hold what the sheets share: collected first, the globals go before the
    // sheets and every sheet is written straight after them.
    XlsSheetWriter::collectShared(book, sst, externs);
    std::vector<std::pair<int, uint16_t>> printAreas;
    for (int i = 1; i <= book.sheetCount(); ++i)
        if (!book.sheet(i).print().printArea.isEmpty())
            printAreas.emplace_back(i - 1, externs.index(i - 1));

    // The globals go to the file as they are made (the string table can be long); the
    // sheets' offsets are set in place once the sheets are written.
    BiffStream globals([&out](const QByteArray& bytes) { out.append(bytes); });
    writeBookHeader(globals, book);
    styles.write(globals);
    u16Record(globals, biff::UsesElfs, 0);
    std::vector<qint64> sheetOffsetAt;
    for (int i = 1; i <= book.sheetCount(); ++i) {
        sheetOffsetAt.push_back(globals.position() + 4);
        ByteWriter w;
        w.u32(0); // the sheet's BOF, set once the sheets before it are written
        w.u8(book.sheet(i).isHidden() ? 1 : 0);
        w.u8(0); // worksheet
        w.shortUnicodeString(book.sheet(i).name().left(31));
        globals.record(biff::BoundSheet, w.data());
    }
    ByteWriter country;
    country.u16(1);
    country.u16(420);
    globals.record(biff::Country, country.data());
    externs.write(globals, book.sheetCount());
    for (const auto& [sheet, extern_] : printAreas)
        globals.record(biff::Name,
                       printAreaName(sheet, book.sheet(sheet + 1).print().printArea, extern_));
    sst.write(globals);
    globals.record(biff::Eof, {});
    globals.flush();

    // Each sheet goes to the file as soon as it is made, two at a time: the next one on a
    // second thread while this one is made here. Each sheet's bytes depend on the book and
    // the tables collected above only, so the stream is the same as one thread writes it.
    // The two buffers keep their memory from sheet to sheet.
    const XlsSheetWriter sheetWriter(book, styles, sst, externs);
    std::vector<qint64> sheetOffsets;
    BiffStream here;
    BiffStream there;
    const auto append = [&](const BiffStream& sheet) {
        sheetOffsets.push_back(out.size());
        out.append(sheet.data());
    };
    for (int i = 1; i <= book.sheetCount(); i += 2) {
        std::future<void> next; // joined before the buffers go, whatever is raised
        if (i + 1 <= book.sheetCount())
            next = std::async(std::launch::async, [&sheetWriter, &there, i] {
                there.clear();
                sheetWriter.write(i + 1, there);
            });
        here.clear();
        sheetWriter.write(i, here);
        append(here);
        if (next.valid()) {
            next.get();
            append(there);
        }
    }
    for (size_t s = 0; s < sheetOffsets.size(); ++s)
        out.overwriteU32(sheetOffsetAt[s], uint32_t(sheetOffsets[s]));
}

QByteArray XlsWriter::toBytes(const Workbook& book) {
    return OleStorage::build(QStringLiteral("Workbook"),
                             [&book](OleStorage::StreamWriter& out) { writeStream(book, out); });
}

void XlsWriter::save(const Workbook& book, const QString& path) {
    OleStorage::save(path, QStringLiteral("Workbook"),
                     [&book](OleStorage::StreamWriter& out) { writeStream(book, out); });
}
