// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/XlsWriter.h"
#include "sheet/files/xlsx/XlsxReader.h"
#include "sheet/files/xlsx/XlsxWriter.h"
#include "sheet/files/xlsx/ZipArchive.h"
#include "sheet/model/Workbook.h"
#include "tests/testsupport/LibreOffice.h"
#include "tests/sheet/files/SampleBook.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

/// The value LibreOffice stored for a cell of a sheet part it wrote.
QString storedValue(const QString& file, const QString& part, const QString& cell) {
    const QString xml = QString::fromUtf8(ZipArchive(file).read(part));
    const QRegularExpression value(
        QStringLiteral("<c r=\"%1\"[^>]*>(?:<f[^<]*</f>)?<v>([^<]*)</v>").arg(cell));
    return value.match(xml).captured(1);
}

// LibreOffice opens the .xls and the .xlsx we write and saves them again as .xlsx; our
// reader finds there the cells, layout, formats and print settings we wrote, and the totals
// LibreOffice stored are the ones we wrote.
TEST(SpreadsheetInLibreOffice, OpensWhatWeWrite) {
    if (!LibreOffice::available())
        GTEST_SKIP() << "soffice is not installed";
    const auto book = makeSampleBook();
    const QString dir = TestEnvironment::freshDir(QStringLiteral("lo-in"));
    const QString out = TestEnvironment::freshDir(QStringLiteral("lo-out"));
    XlsWriter::save(*book, dir + QStringLiteral("/a.xls"));
    XlsxWriter::save(*book, dir + QStringLiteral("/b.xlsx"));
    ASSERT_TRUE(
        LibreOffice::convert({dir + QStringLiteral("/a.xls"), dir + QStringLiteral("/b.xlsx")},
                             QStringLiteral("xlsx"), out));
    const PrintSettings& q = book->sheet(1).print();
    for (const QString& name : {QStringLiteral("/a.xlsx"), QStringLiteral("/b.xlsx")}) {
        SCOPED_TRACE(name.toStdString());
        const QString file = out + name;
        EXPECT_EQ(
            storedValue(file, QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("C8")),
            QStringLiteral("101214.35"));
        EXPECT_EQ(
            storedValue(file, QStringLiteral("xl/worksheets/sheet2.xml"), QStringLiteral("B1")),
            QStringLiteral("202428.7"));
        const auto back = XlsxReader::fromFile(file);
        // A headless conversion keeps no view settings of an .xlsx (whoever wrote it); the
        // frozen panes LibreOffice shows are checked with a view below.
        expectSampleContent(*back, {8, false, name == QStringLiteral("/a.xlsx")});
        const PrintSettings& p = back->sheet(1).print();
        EXPECT_EQ(p.header, q.header);
        EXPECT_EQ(p.footer, q.footer);
        EXPECT_NEAR(p.topMargin, q.topMargin, 0.01);
        EXPECT_NEAR(p.leftMargin, q.leftMargin, 0.01);
        EXPECT_NEAR(p.bottomMargin, q.bottomMargin, 0.01);
        EXPECT_NEAR(p.rightMargin, q.rightMargin, 0.01);
        EXPECT_EQ(p.hCenter, q.hCenter);
        EXPECT_EQ(p.vCenter, q.vCenter);
        EXPECT_EQ(p.gridLines, q.gridLines);
        EXPECT_EQ(p.rowHeading, q.rowHeading);
        EXPECT_EQ(p.landscape, q.landscape);
        EXPECT_EQ(p.leftToRight, q.leftToRight);
        EXPECT_EQ(p.fitToPages, q.fitToPages);
        EXPECT_EQ(p.pagesWide, q.pagesWide);
        EXPECT_EQ(p.pagesTall, q.pagesTall);
    }
}

// LibreOffice, opening our files in a window, keeps the hidden sheet hidden and shows the
// frozen rows of our .xlsx (those of an .xls it applies only to a window it paints; the
// conversion above shows it keeps them).
TEST(SpreadsheetInLibreOffice, ShowsOurFrozenPanesAndHiddenSheets) {
    if (!LibreOffice::available())
        GTEST_SKIP() << "soffice is not installed";
    const auto book = makeSampleBook();
    const QString dir = TestEnvironment::freshDir(QStringLiteral("lo-view"));
    XlsWriter::save(*book, dir + QStringLiteral("/a.xls"));
    XlsxWriter::save(*book, dir + QStringLiteral("/b.xlsx"));
    for (const QString& name : {QStringLiteral("/a.xls"), QStringLiteral("/b.xlsx")}) {
        SCOPED_TRACE(name.toStdString());
        const QList<LibreOffice::SheetView> views = LibreOffice::view(dir + name);
        ASSERT_EQ(views.size(), 3);
        EXPECT_EQ(views[0].name, QStringLiteral("List1"));
        EXPECT_TRUE(views[0].visible);
        if (name.endsWith(QLatin1String(".xlsx"))) {
            EXPECT_EQ(views[0].frozenRows, 3);
            EXPECT_EQ(views[0].frozenCols, 0);
        }
        EXPECT_TRUE(views[1].visible);
        EXPECT_FALSE(views[2].visible);
    }
}

} // namespace
