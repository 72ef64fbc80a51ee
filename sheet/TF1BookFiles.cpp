// SPDX-License-Identifier: GPL-3.0-or-later
// TF1Book: reading and writing the book's files.
#include "sheet/TF1Book.h"

#include "sheet/files/SheetFiles.h"
#include "sheet/files/text/TextExport.h"
#include "sheet/model/Workbook.h"

void TF1Book::LoadFile(const QString& name, int& type) {
    // A new book is read whole and swapped in only on success: a bad file changes nothing.
    int loaded = 0;
    std::unique_ptr<Workbook> book = SheetFiles::load(name, loaded);
    replaceWorkbook(std::move(book));
    type = loaded;
}

void TF1Book::SaveFile(const QString& name, int type) {
    SheetFiles::save(workbook(), name, type);
}

void TF1Book::saveText(const QString& name) {
    TextExport::ZapisText(workbook(), name, false);
}

void TF1Book::saveTextSpool(const QString& name, const TextPrintSettings& settings) {
    TextExport::ZapisText(workbook(), name, true, settings);
}
