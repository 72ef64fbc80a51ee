// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/Workbook.h"
#include "sheet/print/BookPrint.h"
#include "tests/testsupport/PdfText.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

class PdfPrintTest : public ::testing::Test {
protected:
    /// rows of "rSrR" texts ("r2r15": sheet 2, row 15) in column 1 and numbers in column 2.
    void fill(Sheet& sheet, int rows) {
        for (int r = 1; r <= rows; ++r) {
            sheet.setText(r, 1, QStringLiteral("r%1r%2").arg(sheet.index()).arg(r));
            sheet.setNumber(r, 2, r);
        }
    }
    void setUp(const std::function<void(PrintSettings&)>& change) {
        PrintSettings s = m_book.activeSheet().print();
        change(s);
        m_book.activeSheet().setPrint(s);
    }
    /// Prints the book into a PDF and reads it back.
    std::vector<PdfPage> print() {
        const QString path = TestEnvironment::freshDir(QStringLiteral("pdf")) + "/tisk.pdf";
        EXPECT_TRUE(BookPrint::toPdf(m_book, path));
        m_path = path;
        auto pages = readPdf(path);
        if (!pages)
            return {};
        return *pages;
    }
    bool havePoppler() const {
        return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    }

    Workbook m_book;
    QString m_path;
};

#define REQUIRE_POPPLER()                                                                          \
    if (!havePoppler())                                                                            \
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed"

TEST_F(PdfPrintTest, ThreeSheetsInOrderWithHeaderAndFooterCodesInTheirPlaces) {
    REQUIRE_POPPLER();
    m_book.insertSheets(2, 2);
    for (int s = 1; s <= 3; ++s)
        fill(m_book.sheet(s), 80); // two A4 pages each
    setUp([](PrintSettings& s) {
        s.header = QStringLiteral("&LDatoskop&CStrana &P z &N&R&A");
        s.footer = QStringLiteral("&Ctištěno &D");
    });
    const std::vector<PdfPage> pages = print();
    ASSERT_EQ(pages.size(), 6u);
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    for (size_t i = 0; i < pages.size(); ++i) {
        const PdfPage& p = pages[i];
        SCOPED_TRACE(i);
        EXPECT_NEAR(p.width, 595.3, 1);
        EXPECT_TRUE(p.text().contains(QStringLiteral("Strana %1 z 6").arg(i + 1)));
        const int sheet = int(i) / 2 + 1;
        // Sheets in order, each starting on a page of its own.
        EXPECT_NE(p.find(QStringLiteral("r%1r%2").arg(sheet).arg(i % 2 ? 80 : 1)), nullptr);
        // The header in the top margin: left part at the left margin, the sheet's name at
        // the right one, the page number between.
        const PdfWord* left = p.find(QStringLiteral("Datoskop"));
        const PdfWord* name = p.find(QStringLiteral("List%1").arg(sheet));
        const PdfWord* number = p.find(QStringLiteral("Strana"));
        ASSERT_TRUE(left && name && number);
        EXPECT_NEAR(left->box.left(), 54, 3);
        EXPECT_NEAR(name->box.right(), p.width - 54, 3);
        EXPECT_GT(number->box.left(), 200);
        EXPECT_LT(number->box.right(), p.width - 200);
        for (const PdfWord* w : {left, name, number}) {
            EXPECT_GT(w->box.top(), 30);
            EXPECT_LT(w->box.bottom(), 72);
        }
        const PdfWord* footer = p.find(today);
        ASSERT_TRUE(footer);
        EXPECT_GT(footer->box.top(), p.height - 72);
        EXPECT_LT(footer->box.bottom(), p.height - 30);
        // The cells start at the top left of the margins.
        const PdfWord* first =
            p.words.empty() ? nullptr
                            : p.find(QStringLiteral("r%1r%2").arg(sheet).arg(i % 2 ? 55 : 1));
        if (i % 2 == 0) {
            ASSERT_TRUE(first);
            EXPECT_NEAR(first->box.left(), 54, 4);
            EXPECT_NEAR(first->box.top(), 72, 6);
        }
    }
}

TEST_F(PdfPrintTest, HeadingsCentringHiddenRowsAndAPrintArea) {
    REQUIRE_POPPLER();
    Sheet& sheet = m_book.sheet(1);
    fill(sheet, 12);
    sheet.setRowHidden(3, true);
    sheet.setRowHidden(4, true);
    setUp([](PrintSettings& s) {
        s.rowHeading = s.colHeading = true;
        s.hCenter = s.vCenter = true;
    });
    std::vector<PdfPage> pages = print();
    ASSERT_EQ(pages.size(), 1u);
    const PdfPage& p = pages[0];
    EXPECT_EQ(p.find(QStringLiteral("r1r3")), nullptr);
    EXPECT_EQ(p.find(QStringLiteral("r1r4")), nullptr);
    ASSERT_NE(p.find(QStringLiteral("r1r5")), nullptr);
    // Column letters above the cells, row numbers beside them (3 and 4 left out).
    const PdfWord* a = p.find(QStringLiteral("A"));
    const PdfWord* b = p.find(QStringLiteral("B"));
    const PdfWord* five = p.find(QStringLiteral("5"));
    const PdfWord* cell = p.find(QStringLiteral("r1r5"));
    ASSERT_TRUE(a && b && five);
    EXPECT_LT(a->box.center().y() + 8, p.find(QStringLiteral("r1r1"))->box.center().y());
    EXPECT_LT(a->box.right(), b->box.left());
    EXPECT_LT(five->box.right(), cell->box.left());
    EXPECT_NEAR(five->box.center().y(), cell->box.center().y(), 2);
    EXPECT_EQ(p.find(QStringLiteral("3")), nullptr);
    // Centred: the small table sits in the middle of the page, both ways.
    EXPECT_GT(cell->box.left(), 150);
    EXPECT_GT(cell->box.top(), 300);
    EXPECT_LT(cell->box.top(), p.height - 300);

    // A print area: only its cells.
    setUp([](PrintSettings& s) { s.printArea = {8, 1, 9, 2}; });
    pages = print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].find(QStringLiteral("r1r7")), nullptr);
    EXPECT_NE(pages[0].find(QStringLiteral("r1r8")), nullptr);
    EXPECT_NE(pages[0].find(QStringLiteral("r1r9")), nullptr);
    EXPECT_EQ(pages[0].find(QStringLiteral("r1r10")), nullptr);
}

TEST_F(PdfPrintTest, AColumnWiderThanThePageGoesOnInTheNextPages) {
    REQUIRE_POPPLER();
    Sheet& sheet = m_book.sheet(1);
    QStringList words;
    for (int i = 1; i <= 150; ++i)
        words << QStringLiteral("w%1").arg(i);
    sheet.setText(1, 1, words.join(u' '));
    sheet.setColumnWidth(1, 255 * 256);
    const std::vector<PdfPage> pages = print();
    ASSERT_GE(pages.size(), 3u);
    // Each page shows the part of the text that lies on it; together they show it once,
    // in order.
    QStringList seen;
    for (const PdfPage& p : pages) {
        const auto before = seen.size();
        for (const PdfWord& w : p.words)
            if (w.box.left() >= 53 && w.box.right() <= p.width - 53)
                seen << w.text;
        EXPECT_GT(seen.size() - before, 15);
    }
    EXPECT_EQ(seen.front(), QStringLiteral("w1"));
    for (qsizetype i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i].mid(1).toInt(), seen[i - 1].mid(1).toInt()) << qPrintable(seen[i]);
}

TEST_F(PdfPrintTest, GridLinesAreDrawnOnlyWhenAsked) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    fill(m_book.sheet(1), 30);
    const auto dark = [&] {
        print();
        const QString png = m_path + ".png";
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"),
                           QStringLiteral("-png"), QStringLiteral("-singlefile"), m_path, m_path});
        const QImage image(png);
        EXPECT_FALSE(image.isNull());
        int count = 0;
        // Right of the texts of column 2: only grid lines are drawn there.
        for (int y = 0; y < image.height(); ++y)
            for (int x = image.width() / 2; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) < 230;
        return count;
    };
    EXPECT_EQ(dark(), 0);
    setUp([](PrintSettings& s) { s.gridLines = true; });
    EXPECT_EQ(dark(), 0); // the used cells end left of the middle
    fill(m_book.sheet(1), 30);
    m_book.sheet(1).setNumber(1, 9, 1); // column I, in the right half of the page
    EXPECT_GT(dark(), 100);
    setUp([](PrintSettings& s) { s.gridLines = false; });
    EXPECT_LT(dark(), 50); // just the number
}

TEST_F(PdfPrintTest, StoppedPrintWritesNothing) {
    fill(m_book.sheet(1), 200);
    const QString path = TestEnvironment::freshDir(QStringLiteral("stop")) + "/tisk.pdf";
    int seen = 0;
    EXPECT_FALSE(BookPrint::toPdf(m_book, path, QPageSize(QPageSize::A4), [&](int done, int total) {
        EXPECT_GE(total, 4);
        seen = done;
        return done < 2;
    }));
    EXPECT_EQ(seen, 2);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
