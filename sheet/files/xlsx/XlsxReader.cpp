// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xlsx/XlsxReader.h"

#include "sheet/files/BookSheets.h"
#include "sheet/files/SheetFileError.h"
#include "sheet/files/xlsx/XlsxPackage.h"
#include "sheet/files/xlsx/XlsxSheetReader.h"
#include "sheet/files/xlsx/XlsxStyles.h"
#include "sheet/files/xlsx/ZipArchive.h"
#include "sheet/model/CellReference.h"
#include "sheet/model/EditBatch.h"
#include "sheet/model/Workbook.h"

namespace {

/// "'List 1'!$A$1:$C$8" (the first of several areas): the rectangle.
CellRange printArea(QString text) {
    // Traced for the example above: the cut at the comma keeps the first area, the cut at "!"
    // leaves $A$1:$C$8, and without the dollars it is A1:C8.
    text = text.section(u',', 0, 0).section(u'!', -1).remove(u'$');
    // Without a colon both cuts return the whole text, so "B2" becomes a range of one cell.
    const auto a = CellReference::parse(text.section(u':', 0, 0));
    const auto b = CellReference::parse(text.section(u':', -1));
    if (!a || !b || a->row > Sheet::MaxRow || b->row > Sheet::MaxRow || a->col > Sheet::MaxCol ||
        b->col > Sheet::MaxCol)
        return {};
    return CellRange::spanning(a->row, a->col, b->row, b->col);
}

// Sheets and styles are set up before any cells are read, because each sheet reader works on an
// existing sheet and is given the styles.
std::unique_ptr<Workbook> readBook(const QString& path) {
    const ZipArchive zip(path);
    const XlsxPackage package = XlsxPackage::read(zip);
    if (package.sheets.empty())
        throw SheetFileError(QStringLiteral("sešit neobsahuje žádný list"));
    auto book = std::make_unique<Workbook>();
    QStringList names;
    for (const auto& s : package.sheets)
        names.append(s.name);
    // Created in package order, so package.sheets[i] is the book's sheet i + 1 from here on.
    createSheets(*book, names);
    XlsxStyles styles;
    if (!package.stylesPart.isEmpty() && zip.contains(package.stylesPart))
        zip.parseXml(package.stylesPart, styles);
    // Applied even when the package has no styles part; the handler then holds only what it
    // started with.
    styles.apply(*book);
    // Spans the loading of all sheets and ends on return. It refers to the workbook itself, which
    // stays where it is when the pointer is handed out.
    EditBatch batch(*book);
    for (size_t i = 0; i < package.sheets.size(); ++i) {
        Sheet& sheet = book->sheet(int(i) + 1);
        sheet.setHidden(package.sheets[i].hidden);
        XlsxSheetReader reader(sheet, package.sharedStrings, styles, i == 0);
        zip.parseXml(package.sheets[i].part, reader);
        // Called once the sheet's part is parsed; a sheet without a print area passes an empty
        // text.
        reader.finish(printArea(package.printAreas.value(int(i))));
    }
    // The file counts from 0 and the book from 1. A position outside the book is ignored.
    if (package.activeSheet >= 0 && package.activeSheet < book->sheetCount())
        book->setActiveSheet(package.activeSheet + 1);
    return book;
}

} // namespace

// An EF1Error raised while reading is raised again with the path in front of its message;
// exceptions of other types pass through unchanged.
std::unique_ptr<Workbook> XlsxReader::fromFile(const QString& path) {
    try {
        return readBook(path);
    } catch (const EF1Error& e) {
        throw SheetFileError(QStringLiteral("Soubor %1 nelze načíst: %2").arg(path, e.message()));
    }
}
