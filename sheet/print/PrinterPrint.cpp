// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/print/PrinterPrint.h"

#include "sheet/EF1Canceled.h"
#include "sheet/model/Workbook.h"
#include "sheet/print/BookPrint.h"
#include "sheet/print/PrintPaper.h"
#include "sheet/print/PrinterSetupDialog.h"
#include "support/Dialogs.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

namespace {

// Prints a workbook through one shared QPrinter. The active sheet's orientation goes to the
// printer first, the optional dialog may then change it along with the paper and the page range,
// and only after that is the job laid out and painted. An accepted dialog writes its orientation
// to the sheet and its paper to PrintPaper, so later prints start from them.
bool landscape(const QPrinter& printer) {
    return printer.pageLayout().orientation() == QPageLayout::Landscape;
}

/// The print dialog; false when it was cancelled. The orientation chosen is the sheet's.
bool askPrinter(QPrinter& printer, Sheet& active, int pages) {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowTitle(QStringLiteral("Tisk"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, pages > 0);
    // An empty print still gets the valid range 1 to 1; the page range option is off for it.
    dialog.setMinMax(1, std::max(1, pages));
    if (Dialogs::instance().run(dialog) != QDialog::Accepted)
        return false;
    // Reached only after the dialog was accepted, so cancelling leaves the sheet and the paper
    // unchanged.
    if (landscape(printer) != active.print().landscape) {
        PrintSettings settings = active.print();
        settings.landscape = landscape(printer);
        active.setPrint(settings);
    }
    PrintPaper::setCurrent(printer.pageLayout().pageSize());
    return true;
}

} // namespace

QPrinter& PrinterPrint::printer() {
    // Lives as long as the program, as the platform's printer does.
    static QPrinter* shared = [] {
        auto* p = new QPrinter(QPrinter::HighResolution);
        // Runs once, on first use. A paper chosen later has to be set on the printer as well as in
        // PrintPaper.
        p->setPageSize(PrintPaper::current());
        return p;
    }();
    return *shared;
}

void PrinterPrint::print(Workbook& book, bool showDialog) {
    QPrinter& p = printer();
    Sheet& active = book.activeSheet();
    p.setFullPage(true);
    p.setDocName(QStringLiteral("Sestava"));
    p.setPageOrientation(active.print().landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The printer is shared, so a page range chosen for an earlier print would otherwise still
    // hold here.
    p.setPrintRange(QPrinter::AllPages);
    if (showDialog) {
        // This plan only tells the dialog the page count. The job is laid out anew below, since
        // the dialog may change the resolution, paper or orientation.
        const int pages =
            BookPrint(book, p.resolution(), p.pageLayout().pageSize()).plan().pageCount();
        if (!askPrinter(p, active, pages))
            throw EF1Canceled();
    }
    const BookPrint job(book, p.resolution(), p.pageLayout().pageSize());
    int first = 1, last = job.plan().pageCount();
    // A fromPage() of 0 means that no range was set. A range that ends before it starts shrinks to
    // its first page: 5 to 3 becomes 5 to 5.
    if (p.printRange() == QPrinter::PageRange && p.fromPage() > 0) {
        first = p.fromPage();
        last = std::max(first, p.toPage());
    }
    QProgressDialog progress(QStringLiteral("Tisk sestavy ..."), QStringLiteral("Storno"), 0,
                             last - first + 1, QApplication::activeWindow());
    progress.setObjectName(QStringLiteral("PrintProgress"));
    progress.setWindowTitle(QStringLiteral("Tisk"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(500);
    const bool done = job.paint(p, first, last, p.docName(), [&](int n, int) {
        progress.setValue(n);
        return !progress.wasCanceled();
    });
    if (!done) {
        p.abort();
        throw EF1Canceled();
    }
}

bool PrinterPrint::setup() {
    PrinterSetupDialog dialog(printer(), QApplication::activeWindow());
    return Dialogs::instance().run(dialog) == QDialog::Accepted;
}
