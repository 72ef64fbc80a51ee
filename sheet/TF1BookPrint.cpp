// SPDX-License-Identifier: GPL-3.0-or-later
// TF1Book: printing and its pages.
#include "sheet/TF1Book.h"

#include "sheet/print/BookPrint.h"
#include "sheet/print/PrintPaper.h"
#include "sheet/print/PrinterPrint.h"

namespace {
/// The print of the book as it would go on the paper now.
BookPrint currentPrint(const Workbook& book) {
    return BookPrint(book, BookPrint::PdfDpi, PrintPaper::current());
}
} // namespace

void TF1Book::PrintSheet(bool showDialog) {
    PrinterPrint::print(*m_book, showDialog);
}

void TF1Book::printToPdf(const QString& name) const {
    BookPrint::toPdf(*m_book, name);
}

int TF1Book::PageCount() const {
    return currentPrint(*m_book).plan().pageCount();
}

void TF1Book::GetPageStart(int page, int& sheet, int& row, int& col) const {
    const BookPrint print = currentPrint(*m_book);
    const PrintPlan::Page p = print.plan().page(page);
    sheet = p.sheet->sheet;
    row = p.sheet->rowsOf(p.index).first;
    col = p.sheet->colsOf(p.index).first;
}
