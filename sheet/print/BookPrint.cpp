// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/print/BookPrint.h"

#include "sheet/model/EF1Error.h"
#include "sheet/model/Workbook.h"
#include "sheet/print/PagePainter.h"
#include "support/WholeFileWriter.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

// Prints a book in two stages: the constructor has the print plan computed for one resolution and
// paper, and paint replays that plan page by page through a PagePainter. toPdf wraps both for a
// file, with a QPdfWriter drawing into a WholeFileWriter that is committed only after paint
// reports a full run. The book is held by reference and read again while painting, so it must
// outlive this object. The device given to paint must have the plan's resolution, as paint does
// not set it.
BookPrint::BookPrint(const Workbook& book, double dpi, const QPageSize& paper)
    : m_book(book), m_paper(paper),
      m_plan(book, PagePainter::metrics(book, dpi), paper.size(QPageSize::Inch)) {}

bool BookPrint::paint(QPagedPaintDevice& device, int first, int last, const QString& fileName,
                      const Progress& progress) const {
    // Must come before the clamps: std::clamp needs its lower bound not above the upper, and 1..0
    // would break that.
    if (m_plan.pageCount() == 0)
        throw EF1Error(QStringLiteral("Sestava neobsahuje nic k tisku"));
    // With 5 pages, a request for 4..2 becomes 4..4, so at least one page is painted.
    first = std::clamp(first, 1, m_plan.pageCount());
    last = std::clamp(last, first, m_plan.pageCount());
    const bool landscape = m_book.activeSheet().print().landscape;
    // Set before the painter begins so that the first page already has it. The plan's content
    // rectangle holds the page margins, so the device adds none.
    device.setPageLayout(QPageLayout(m_paper,
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&device))
        throw EF1Error(QStringLiteral("Tisk se nepodařilo zahájit"));
    const PagePainter pages(m_book);
    HeaderContext context;
    // Counts the whole plan, not the range: printing 3..5 of 10 still shows &N as 10.
    context.pages = m_plan.pageCount();
    context.now = QDateTime::currentDateTime();
    context.fileName = fileName;
    const int total = last - first + 1;
    for (int number = first; number <= last; ++number) {
        // begin() has opened the first page already.
        if (number > first)
            device.newPage();
        const PrintPlan::Page page = m_plan.page(number);
        context.page = number;
        context.sheetName = m_book.sheet(page.sheet->sheet).name();
        pages.paint(painter, *page.sheet, page.index, context);
        // For pages 3..5 the calls are (1, 3), (2, 3), (3, 3); a false after the last page also
        // counts as stopped.
        if (progress && !progress(number - first + 1, total)) {
            painter.end();
            return false;
        }
    }
    painter.end();
    return true;
}

bool BookPrint::toPdf(const Workbook& book, const QString& path, const QPageSize& paper,
                      const Progress& progress) {
    const BookPrint print(book, PdfDpi, paper);
    WholeFileWriter file(path);
    if (!file.open())
        throw EF1Error(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, file.errorString()));
    bool done = false;
    {
        // The block destroys the writer before commit, so nothing uses the device afterwards.
        QPdfWriter writer(file.device());
        writer.setResolution(PdfDpi);
        writer.setCreator(QStringLiteral("Datoskop"));
        writer.setTitle(QFileInfo(path).completeBaseName());
        done =
            print.paint(writer, 1, print.plan().pageCount(), QFileInfo(path).fileName(), progress);
    }
    if (!done)
        return false; // the old file stays
    if (!file.commit())
        throw EF1Error(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, file.errorString()));
    return true;
}
