// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/XlsReader.h"

#include "sheet/files/BookSheets.h"
#include "sheet/files/SheetFileError.h"
#include "sheet/files/xls/BiffIds.h"
#include "sheet/files/xls/BiffRecordReader.h"
#include "sheet/files/xls/ByteReader.h"
#include "sheet/files/xls/FormulaReader.h"
#include "sheet/files/xls/OleStorage.h"
#include "sheet/files/xls/XlsGlobalsReader.h"
#include "sheet/files/xls/XlsSheetReader.h"
#include "sheet/files/xls/XlsStyleReader.h"
#include "sheet/model/EditBatch.h"
#include "sheet/model/Workbook.h"

#include <map>

namespace {

// Builds a workbook in stages that depend on each other: the stream is extracted, the globals
// read, the worksheets created, then styles and a formula reader set up before the cells are read
// sheet by sheet. modelSheet ties the file's sheet numbers to the workbook's 1-based ones and
// serves hiding, formula references, cell reading and the active sheet alike. The sheets must
// exist before the formula resolver can return their ids. fromBytes wraps all this and adds the
// file name to errors.
std::unique_ptr<Workbook> readBook(const QByteArray& image) {
    const QByteArray stream = OleStorage::readWorkbookStream(image);
    const XlsGlobals globals = XlsGlobalsReader::read(stream);
    std::map<int, int> modelSheet; // BOUNDSHEET index -> workbook sheet
    QStringList names;
    for (size_t i = 0; i < globals.sheets.size(); ++i) {
        // Sheets of other kinds are left out but still use up an index: with a chart between two
        // worksheets the map holds 0 -> 1 and 2 -> 2.
        if (!globals.sheets[i].worksheet)
            continue;
        names.append(globals.sheets[i].name);
        modelSheet[int(i)] = int(names.size());
    }
    if (names.isEmpty())
        throw SheetFileError(QStringLiteral("sešit neobsahuje žádný list s buňkami"));
    auto book = std::make_unique<Workbook>();
    createSheets(*book, names);
    for (const auto& [bound, index] : modelSheet)
        book->sheet(index).setHidden(globals.sheets[size_t(bound)].hidden);
    const XlsStyleReader styles(globals, *book);
    const Workbook& constBook = *book;
    const FormulaReader formulas([&](uint16_t index) -> std::optional<uint32_t> {
        if (index >= globals.externs.size())
            return std::nullopt;
        const XlsExtern& e = globals.externs[index];
        if (e.supbook >= globals.supbookInternal.size() || !globals.supbookInternal[e.supbook])
            return std::nullopt;
        // firstSheet counts BOUNDSHEETs, so a reference to a sheet that was left out finds nothing
        // here.
        const auto it = modelSheet.find(e.firstSheet);
        if (it == modelSheet.end())
            return std::nullopt;
        return constBook.sheet(it->second).id();
    });
    const XlsSheetReader sheetReader(globals, styles, formulas);
    EditBatch batch(*book);
    BiffRecordReader records(stream);
    for (const auto& [bound, index] : modelSheet) {
        // The BOF is consumed here, so the sheet reader can take the first unnested EOF as the end
        // of this sheet.
        if (!records.seek(globals.sheets[size_t(bound)].offset) || !records.next() ||
            records.id() != biff::Bof)
            throw SheetFileError(
                QStringLiteral("list %1 nebyl nalezen").arg(globals.sheets[size_t(bound)].name));
        sheetReader.read(records, book->sheet(index), bound, index == 1);
    }
    if (const auto it = modelSheet.find(globals.activeSheet); it != modelSheet.end())
        book->setActiveSheet(it->second);
    book->setShowTabs(globals.showTabs ? 1 : 0);
    return book;
}

} // namespace

std::unique_ptr<Workbook> XlsReader::fromBytes(const QByteArray& image, const QString& fileName) {
    try {
        return readBook(image);
    } catch (const EF1Error& e) {
        // An EF1Error from any stage is reworded; exceptions of other types pass through
        // unchanged.
        throw SheetFileError(
            QStringLiteral("Soubor %1 nelze načíst: %2").arg(fileName, e.message()));
    }
}
