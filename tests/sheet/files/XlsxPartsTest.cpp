// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/SheetFileError.h"
#include "sheet/files/xlsx/XlsxMarkup.h"
#include "sheet/files/xlsx/XlsxWriter.h"
#include "sheet/files/xlsx/ZipArchive.h"
#include "sheet/files/xlsx/ZipWriter.h"
#include "sheet/model/Workbook.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Checks xlsx output from its smallest pieces upwards: numbers, texts and column names appended to
// a string, then the XML of a whole sheet, then the zip container. The sheet tests save a real
// book and take the first sheet's part out of the archive again, so they compare the literal
// markup a file contains. The container tests compress parts, add them to a device and finish the
// archive, and then either read it back or expect the error of a device that cannot be written.
TEST(XlsxMarkup, NumbersAreWrittenAsPrintfsSixteenDigitForm) {
    // The values lie around the points where the form changes. With 16 digits 1e15 is still
    // written out in full while 1e16 becomes 1E+16, 0.1 + 0.2 shrinks to 0.3, and 1.5e-7 takes a
    // two-digit exponent, 1.5E-07.
    const double values[] = {0,
                             -0.0,
                             1,
                             -7,
                             1234.5,
                             -20.25,
                             0.1,
                             0.1 + 0.2,
                             1.0 / 3,
                             999999999999999,
                             -999999999999999,
                             1e15,
                             1e15 + 0.5,
                             123456789012345678.0,
                             1e16,
                             1.5e-7,
                             -2.5e-300,
                             1e308,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             50002039467.89};
    for (const double v : values) {
        // Ample: sign, 16 digits, point and an exponent such as E-308 come to 23 characters.
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.16G", v);
        std::string written;
        XlsxMarkup::appendNumber(written, v);
        EXPECT_EQ(written, expected) << "value " << v;
    }
}

TEST(XlsxMarkup, TextsAreEscapedAndEncoded) {
    using XlsxMarkup::Controls;
    // Tab and line feed pass unchanged, but a carriage return is escaped, because XML parsers turn
    // a bare one into a line feed. Half a surrogate pair has no UTF-8 form and becomes U+FFFD,
    // while a whole pair becomes four bytes. The "bell" literal is split because "\x07c" would
    // read the c as another hex digit.
    const struct {
        QString text;
        Controls controls;
        std::string xml;
    } cases[] = {
        {QStringLiteral("a & <b> \"c\""), Controls::Escaped, "a &amp; &lt;b&gt; \"c\""},
        {QStringLiteral("tab\tline\nend"), Controls::Escaped, "tab\tline\nend"},
        {QStringLiteral("bell\x07"
                        "cr\r"),
         Controls::Escaped, "bell_x0007_cr_x000D_"},
        {QStringLiteral("bell\x07"), Controls::Raw, "bell\x07"},
        {QStringLiteral("Žluťoučký"), Controls::Escaped, "\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD"},
        {QStringLiteral("\U0001F600"), Controls::Escaped, "\xF0\x9F\x98\x80"},
        {QString(QChar(0xD800)) + u'x', Controls::Escaped, "\xEF\xBF\xBDx"},
        {QStringLiteral("x") + QChar(0xDC00), Controls::Escaped, "x\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        std::string written;
        XlsxMarkup::appendText(written, c.text, c.controls);
        EXPECT_EQ(written, c.xml) << qPrintable(c.text);
    }
    // Names are added to what the string already holds. The letters count without a zero: 26 is Z,
    // 27 is AA, 52 is AZ, and 16384 is XFD, the last xlsx column.
    std::string names;
    for (const int col : {1, 26, 27, 52, 256, 16384}) {
        XlsxMarkup::appendColumnName(names, col);
        names += ' ';
    }
    EXPECT_EQ(names, "A Z AA AZ IV XFD ");
}

// Goes through a real file, so an exception raised by the save reaches the caller; the test of too
// long texts relies on that. Each call asks for the same folder again, and the bytes are returned,
// so an earlier result does not depend on the file.
QByteArray firstSheetPart(const Workbook& book) {
    const QString path =
        TestEnvironment::freshDir(QStringLiteral("xlsx-parts")) + QStringLiteral("/a.xlsx");
    XlsxWriter::save(book, path);
    return ZipArchive(path).read(QStringLiteral("xl/worksheets/sheet1.xml"));
}

// Cells the golden sample has none of, as the rows' markup must give them.
TEST(XlsxSheetPart, CellsOfEveryKindHaveTheirMarkup) {
    Workbook book;
    book.setDefaultRowHeight(300); // the standard height: rows state none
    Sheet& s = book.sheet(1);
    // Space at either end of a text needs xml:space="preserve", or programs may drop it when they
    // read the file. The third text has none at its ends and goes without the attribute.
    s.setText(1, 1, QStringLiteral(" lead"));
    s.setText(1, 2, QStringLiteral("trail\t"));
    s.setText(1, 3, QStringLiteral("a\x01<b>"));
    s.setText(2, 1, QString());
    s.setError(2, 2, CellError::Div0);
    // The computed result is written beside the formula, and both are escaped: the condition is
    // true, so the value is a<b.
    s.setFormula(2, 3, QStringLiteral("IF(1>0,\"a<b\",\"c\")"));
    s.setBool(2, 4, false);
    s.setNumber(3, 28, 1e20);
    // A row without cells still gets an element for its hidden state and stretches the dimension
    // to row 5. The column end, AB, comes from the number in column 28.
    s.setRowHidden(5, true);
    const QByteArray xml = firstSheetPart(book);
    // The fragment for row 2 runs from its opening to its closing tag, so it also fixes the order
    // of the cells and leaves no room for others.
    for (const char* fragment : {
             "<dimension ref=\"A1:AB5\"/>",
             "<c r=\"A1\" s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> lead</t></is></c>",
             "<c r=\"B1\" s=\"1\" t=\"inlineStr\"><is><t "
             "xml:space=\"preserve\">trail\t</t></is></c>",
             "<c r=\"C1\" s=\"1\" t=\"inlineStr\"><is><t>a_x0001_&lt;b&gt;</t></is></c>",
             "<row r=\"2\"><c r=\"A2\" s=\"1\"/><c r=\"B2\" s=\"1\" "
             "t=\"str\"><f>#DIV/0!</f><v>#DIV/0!</v></c>"
             "<c r=\"C2\" s=\"1\" t=\"str\"><f>IF(1&gt;0,\"a&lt;b\",\"c\")</f><v>a&lt;b</v></c>"
             "<c r=\"D2\" s=\"1\" t=\"b\"><v>0</v></c></row>",
             "<row r=\"3\"><c r=\"AB3\" s=\"1\"><v>1E+20</v></c></row>",
             "<row r=\"5\" hidden=\"1\"/></sheetData>",
         })
        EXPECT_TRUE(xml.contains(fragment)) << fragment << "\nin\n" << xml.constData();
}

// Rows state the default height until the first row of a height of its own, as the rows
// written one at a time by libxlsxwriter did; files read back the same.
TEST(XlsxSheetPart, RowHeightsAreStatedAsBefore) {
    Workbook book;
    // Heights are in twentieths of a point: 255 is 12.75 and 400 is 20.
    book.setDefaultRowHeight(255);
    Sheet& s = book.sheet(1);
    for (int r = 1; r <= 4; ++r)
        s.setNumber(r, 1, r);
    s.setRowHeight(2, 400);
    // Equal to the default, but set explicitly, so row 4 states it although row 3 no longer does.
    s.setRowHeight(4, 255);
    const QByteArray xml = firstSheetPart(book);
    EXPECT_TRUE(xml.contains("<row r=\"1\" ht=\"12.75\" customHeight=\"1\">"));
    EXPECT_TRUE(xml.contains("<row r=\"2\" ht=\"20\" customHeight=\"1\">"));
    EXPECT_TRUE(xml.contains("<row r=\"3\">"));
    EXPECT_TRUE(xml.contains("<row r=\"4\" ht=\"12.75\" customHeight=\"1\">"));
    Workbook empty;
    EXPECT_TRUE(firstSheetPart(empty).contains("<dimension ref=\"A1\"/>"));
    EXPECT_TRUE(firstSheetPart(empty).contains("<sheetData/>"));
}

TEST(XlsxSheetPart, ATextLongerThanACellHoldsIsRefused) {
    Workbook book;
    book.sheet(1).setText(1, 1, QString(32767, u'x'));
    EXPECT_NO_THROW(firstSheetPart(book));
    // One character over the limit. The model accepts it; the refusal comes with the save.
    book.sheet(1).setText(1, 1, QString(32768, u'x'));
    EXPECT_THROW(firstSheetPart(book), SheetFileError);
}

// More parts than the plain directory counts take the zip64 end records; a reader finds
// every part.
TEST(ZipWriter, ManyPartsTakeTheZip64Records) {
    const QString path =
        TestEnvironment::freshDir(QStringLiteral("zip64")) + QStringLiteral("/many.zip");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ZipWriter zip(file, path);
    ZipWriter::Compressor compressor;
    // The plain end record counts parts in 16 bits, up to 65535.
    constexpr int Parts = 70000;
    // Part p3 holds "21". The part read back below, p69999, lies beyond the 16-bit count.
    for (int i = 0; i < Parts; ++i)
        zip.add(compressor.compress(std::to_string(i).insert(0, 1, 'p'), std::to_string(i * 7)));
    // Has to come before the file is closed, as the directory is written after the last part.
    zip.finish();
    file.close();
    const ZipArchive archive(path);
    EXPECT_EQ(archive.names().size(), Parts);
    EXPECT_EQ(archive.read(QStringLiteral("p69999")), QByteArray::number(69999 * 7));
}

TEST(ZipWriter, AFailedWriteRaisesTheDevicesReason) {
    QBuffer closed; // not open: every write fails
    ZipWriter zip(closed, QStringLiteral("x.zip"));
    try {
        zip.add(ZipWriter::Compressor().compress("a", "b"));
        FAIL() << "no error";
    } catch (const SheetFileError& e) {
        // Only the start is compared, because the reason after it is the device's own text.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Soubor x.zip nelze zapsat: ")))
            << qPrintable(e.message());
    }
}

} // namespace
