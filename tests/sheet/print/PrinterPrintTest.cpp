// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/EF1Canceled.h"
#include "sheet/TF1Book.h"
#include "sheet/print/PrinterSetupDialog.h"
#include "tests/testsupport/PdfText.h"
#include "tests/testsupport/ScriptedDialogs.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QComboBox>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

// Prints a book through a scripted print dialog and checks that the page count follows the paper
// and orientation last chosen. The fixture fills one column with 120 rows, the dialog's answer
// turns the printer towards a PDF file, and the tests read that file back to compare its pages
// with the book's own count. The answer has to be queued before the print call that opens the
// dialog.
class PrinterPrintTest : public ::testing::Test {
protected:
    PrinterPrintTest() {
        for (int r = 1; r <= 120; ++r)
            m_book.SetCellText(r, 1, QStringLiteral("radek%1").arg(r));
    }
    /// Answers the print dialog by printing into a PDF file, in landscape when asked.
    QString answerWithPdf(bool landscape) {
        const QString path = TestEnvironment::freshDir(QStringLiteral("printer")) + "/tisk.pdf";
        // Captures the path by value, since this runs only when the dialog opens, after the
        // function has returned.
        m_dialogs.answerDialog([=](QDialog& d) {
            QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
            printer->setOutputFileName(path);
            printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            return int(QDialog::Accepted);
        });
        return path;
    }

    ScriptedDialogs m_dialogs;
    TF1Book m_book;
};

TEST_F(PrinterPrintTest, CancelledPrintDialogRaisesOperationCanceledAndPrintsNothing) {
    m_dialogs.answerDialog([](QDialog&) { return int(QDialog::Rejected); });
    try {
        m_book.PrintSheet(true);
        FAIL() << "no cancel";
    } catch (const EF1Canceled& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Operation canceled"));
    }
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].text, QStringLiteral("PrintDialog"));
}

TEST_F(PrinterPrintTest, ThePrintDialogPrintsIntoAFileAndItsOrientationStays) {
    QString path = answerWithPdf(false);
    m_book.PrintSheet(true);
    auto pages = readPdf(path);
    if (!pages)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_EQ(int(pages->size()), m_book.PageCount());
    EXPECT_NE(pages->front().find(QStringLiteral("radek1")), nullptr);
    EXPECT_LT(pages->front().width, pages->front().height);

    // Landscape chosen in the dialog: the page set-up's from now on, pages counted so.
    path = answerWithPdf(true);
    m_book.PrintSheet(true);
    pages = readPdf(path);
    EXPECT_GT(pages->front().width, pages->front().height);
    EXPECT_EQ(int(pages->size()), m_book.PageCount());
    // On A4 laid sideways, 595 points high, 120 rows of 12.75 points make 1530 points, so even
    // without margins they need three pages.
    EXPECT_GE(m_book.PageCount(), 3);

    // Without the dialog it prints the same way again.
    QFile::remove(path);
    // The old file is gone, so the pages counted next can come only from this print.
    m_book.PrintSheet(false);
    EXPECT_EQ(int(readPdf(path)->size()), m_book.PageCount());
}

TEST_F(PrinterPrintTest, PrinterSetupChoosesThePaperPagesAreCountedOn) {
    QPrinter printer;
    // The test never hands this printer to the book, yet apply() changes the book's page count:
    // the choice also reaches state outside the printer.
    PrinterSetupDialog dialog(printer);
    dialog.paperBox->setCurrentIndex(dialog.paperBox->findText(QStringLiteral("A3")));
    // Counted before apply(), so the A3 picked in the box has no effect yet.
    const int a4 = m_book.PageCount();
    dialog.apply();
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A3);
    EXPECT_LT(m_book.PageCount(), a4);
    dialog.paperBox->setCurrentIndex(dialog.paperBox->findText(QStringLiteral("A4")));
    dialog.apply();
    EXPECT_EQ(m_book.PageCount(), a4);
}

} // namespace
