// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/SheetFiles.h"

#include "sheet/F1FileType.h"
#include "sheet/files/FileSaver.h"
#include "sheet/files/SheetFileError.h"
#include "sheet/files/text/TabbedText.h"
#include "sheet/files/xls/OleStorage.h"
#include "sheet/files/xls/XlsReader.h"
#include "sheet/files/xls/XlsWriter.h"
#include "sheet/files/xlsx/XlsxReader.h"
#include "sheet/files/xlsx/XlsxWriter.h"
#include "sheet/model/Workbook.h"

#include <QFile>

// Chooses the writer or reader for a workbook file. Saving goes by the type the caller gives, not
// by the extension of the path, and tabbed text is built in memory before FileSaver writes it.
// Loading goes by the content of the file, so a wrong extension does not mislead it.
void SheetFiles::save(const Workbook& book, const QString& path, int type) {
    switch (type) {
    case F1FileExcel97:
        XlsWriter::save(book, path);
        return;
    case F1FileXlsx:
        XlsxWriter::save(book, path);
        return;
    case F1FileTabbedText:
        FileSaver::save(path, TabbedText::write(book, true));
        return;
    case F1FileTabbedTextValues:
        FileSaver::save(path, TabbedText::write(book, false));
        return;
    default:
        // An unknown type is refused before anything is written to the path.
        throw SheetFileError(
            QStringLiteral("Soubor %1 nelze uložit: neznámý typ souboru %2").arg(path).arg(type));
    }
}

// type is set only after a reader has returned, so a failed load leaves it as it was.
std::unique_ptr<Workbook> SheetFiles::load(const QString& path, int& type) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetFileError(
            QStringLiteral("Soubor %1 nelze otevřít: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (OleStorage::isOle(bytes)) {
        auto book = XlsReader::fromBytes(bytes, path);
        type = F1FileExcel97;
        return book;
    }
    // An .xlsx workbook is a ZIP archive, which begins with these bytes. A ZIP archive of another
    // kind therefore also goes to XlsxReader and does not reach the messages below. The reader is
    // given the path, not the bytes already read.
    if (bytes.startsWith("PK\x03\x04")) {
        auto book = XlsxReader::fromFile(path);
        type = F1FileXlsx;
        return book;
    }
    // Excel 2.x to 4.0 wrote their records without a container, starting with a BOF.
    if (bytes.size() >= 4 && bytes[0] == '\x09' &&
        (bytes[1] == '\x00' || bytes[1] == '\x02' || bytes[1] == '\x04'))
        throw SheetFileError(QStringLiteral("Soubor %1 nelze načíst: starší formát Excelu (2.x až "
                                            "4.0) není podporován, uložte sešit ve formátu Excel "
                                            "97 nebo novějším")
                                 .arg(path));
    // Tabbed text ends here too: it can be saved but not loaded.
    throw SheetFileError(
        QStringLiteral("Soubor %1 nelze načíst: není to sešit aplikace Excel (.xls ani .xlsx)")
            .arg(path));
}
