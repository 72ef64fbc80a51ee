// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/text/TextExport.h"
#include "sheet/files/SheetFileError.h"
#include "sheet/files/text/TextLayout.h"
#include "sheet/model/Workbook.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray text(Workbook& book, bool printer = false, const TextPrintSettings& s = {}) {
    return TextExport::textBytes(book, printer, s);
}

void align(Sheet& sheet, int row, int col, std::uint8_t h) {
    sheet.formatRange(CellRange::cell(row, col), [h](CellStyle& s) { s.hAlign = h; });
}

TEST(TextLayout, Helpers) {
    EXPECT_EQ(NahradTvrdeMezery(QStringLiteral("1\u00A0234,50\u00A0")),
              QStringLiteral("1 234,50 "));
    // r = (10 - 3) / 2 = 3.5, to even 4: three blanks before, four after.
    EXPECT_EQ(DoplnNaStred(QStringLiteral("ab "), 10), QStringLiteral("   ab     "));
    EXPECT_EQ(DoplnNaStred(QStringLiteral("ab "), 8), QStringLiteral("   ab   ")); // r = 2.5 -> 2
    EXPECT_EQ(DoplnNaStred(QStringLiteral("abcdef"), 4), QStringLiteral("abcdef"));

    Workbook book;
    Sheet& sheet = book.sheet(1);
    sheet.setColumnWidth(1, 2560);
    sheet.setColumnWidth(2, 300);
    sheet.setText(1, 3, QStringLiteral("x"));
    // Columns 1 to LastCol + 1: 2560 / 256 + 1 = 11, 300 / 256 + 1 = 2, default 9 + 1.
    EXPECT_EQ(SirkyProText(sheet), (std::vector<int>{11, 2, 10, 10}));
}

TEST(TextExport, PaddingByKindAndAlignment) {
    Workbook book;
    Sheet& sheet = book.sheet(1);
    for (int c = 1; c <= 4; ++c)
        sheet.setColumnWidth(c, 2560); // 11 characters each
    sheet.setNumber(1, 1, 1234.5);
    sheet.formatRange(CellRange::cell(1, 1), [](CellStyle& s) { s.numberFormat = 1; });
    sheet.setText(1, 2, QStringLiteral("ab"));
    align(sheet, 1, 2, CellStyle::Center);
    sheet.setText(1, 3, QStringLiteral("vpravo"));
    align(sheet, 1, 3, CellStyle::Right);
    sheet.setText(1, 4, QStringLiteral("vlevo"));
    // The number "1 234,50" (a non-breaking space between) becomes two blanks, the number
    // with an ordinary blank and one blank after it.
    EXPECT_EQ(text(book),
              QByteArray("  1 234,50 ") + "    ab     " + "    vpravo " + "vlevo      ");
}

// A memo with line breaks stays on its row: each break is one blank, and the columns of
// the rows after it keep their places.
TEST(TextExport, ALineBreakInACellIsOneBlank) {
    Workbook book;
    Sheet& sheet = book.sheet(1);
    sheet.setColumnWidth(1, 2560); // 11 characters
    sheet.setColumnWidth(2, 1280); // 6
    sheet.setText(1, 1, QStringLiteral("a\r\nb\nc\rd"));
    sheet.setText(1, 2, QStringLiteral("x"));
    sheet.setText(2, 1, QStringLiteral("e\u2028f"));
    sheet.setText(2, 2, QStringLiteral("y"));
    EXPECT_EQ(text(book), QByteArray("a b c d    x     \r\ne f        y     "));
}

TEST(TextExport, OverflowHiddenRowsColumnsAndSheets) {
    Workbook book;
    Sheet& first = book.sheet(1);
    for (int c = 1; c <= 4; ++c)
        first.setColumnWidth(c, 3 * 256); // 4 characters each
    first.setText(1, 1, QStringLiteral("dlouhy text"));
    first.setText(1, 3, QStringLiteral("C"));
    first.setText(2, 1, QStringLiteral("skryty"));
    first.setRowHidden(2, true);
    first.setText(4, 1, QStringLiteral("a"));
    first.setText(4, 2, QStringLiteral("b"));
    first.setText(4, 3, QStringLiteral("c"));
    first.setColumnHidden(2, true);
    book.insertSheets(2, 1);
    Sheet& second = book.sheet(2);
    second.setColumnWidth(1, 256); // 2 characters
    second.setText(1, 1, QStringLiteral("x"));
    second.setText(1, 2, QStringLiteral("ž"));

    // Row 1 runs over the hidden column 2 until column 3 starts at 4; row 2 is hidden;
    // row 3 is empty; column 2 takes no room; sheet 2 uses its own widths; no final CR LF.
    const QByteArray expected = QByteArray("dlouC   ") + "\r\n" + "" + "\r\n" + "a   c   " +
                                "\r\n" + "x " + "\x9E" + "         ";
    EXPECT_EQ(text(book), expected);
    EXPECT_EQ(book.activeSheetIndex(), 1);
    EXPECT_EQ(first.currentRow(), 4);
    EXPECT_EQ(first.currentCol(), 3);
}

TEST(TextExport, ManySheetsComeInOrderWithTheirFormulaValues) {
    // Sheets are laid out side by side: each in its place, totals over other sheets
    // computed, the last line of the book without CR LF even after a hidden row.
    Workbook book;
    book.insertSheets(2, 5);
    QByteArray expected;
    const auto line = [](qint64 n) { return (QByteArray::number(n) + ' ').rightJustified(6); };
    for (int s = 1; s <= 6; ++s) {
        Sheet& sheet = book.sheet(s);
        sheet.setColumnWidth(1, 5 * 256);
        for (int row = 1; row <= 300; ++row)
            sheet.setNumber(row, 1, s * 1000 + row);
        if (s == 6) {
            sheet.setFormula(301, 1, QStringLiteral("=SUM(List1!A1:A300)+A300"));
            sheet.setText(302, 1, QStringLiteral("skrytý"));
            sheet.setRowHidden(302, true);
        }
    }
    for (int s = 1; s <= 6; ++s) {
        const Sheet& sheet = book.sheet(s);
        for (int row = 1; row <= sheet.lastRow(); ++row) {
            if (sheet.rowHidden(row))
                continue;
            if (!expected.isEmpty())
                expected += "\r\n";
            expected += line(s * 1000 + row);
        }
    }
    expected.chop(6); // the formula: 300 × 1000 + 1 + ... + 300, and 6300
    expected += line(300 * 1000 + 150 * 301 + 6300);
    expected += "\r\n"; // the hidden last row ends the line before it
    EXPECT_EQ(text(book), expected);
    EXPECT_EQ(book.sheet(4).currentRow(), 300);
    EXPECT_EQ(book.sheet(6).currentRow(), 301);
}

TEST(TextExport, OverflowIntoBlankColumnStopsAtNextText) {
    Workbook book;
    Sheet& sheet = book.sheet(1);
    for (int c = 1; c <= 3; ++c)
        sheet.setColumnWidth(c, 3 * 256);
    sheet.setText(1, 1, QStringLiteral("0123456789AB"));
    sheet.setText(1, 3, QStringLiteral("Z"));
    sheet.setText(2, 1, QStringLiteral("012345"));
    sheet.setText(2, 2, QStringLiteral(" "));
    sheet.setText(2, 3, QStringLiteral("Z"));
    EXPECT_EQ(text(book), QByteArray("01234567Z   \r\n012345  Z   "));
}

struct SpoolCase {
    TextPrintSettings settings;
    QByteArray head;
    QByteArray tail;
};

TEST(TextExport, PrinterCodesAndConversion) {
    Workbook book;
    book.sheet(1).setColumnWidth(1, 256);
    book.sheet(1).setText(1, 1, QStringLiteral("č"));
    const SpoolCase cases[] = {
        {{}, "", ""},
        {{.CestinaTiskarny = 1,
          .StranaPredTisk = true,
          .StranaPoTisk = true,
          .KondenzTisk = true,
          .CPI = 2},
         "\x0C\x1B\x4D\x1B\x0F",
         "\x0C\x12"},
        {{.CestinaTiskarny = 1, .CPI = 1}, "\x1BP", ""},
        {{.CestinaTiskarny = 1, .KondenzTisk = true}, "\x1B\x0F", "\x12"},
    };
    for (const SpoolCase& c : cases) {
        const QByteArray line = c.settings.CestinaTiskarny == 1 ? "\x9F " : "c ";
        EXPECT_EQ(text(book, true, c.settings), c.head + line + c.tail);
    }
    // Export mode: CP1250 unchanged and no codes.
    EXPECT_EQ(text(book, false,
                   TextPrintSettings{.CestinaTiskarny = 1,
                                     .StranaPredTisk = true,
                                     .StranaPoTisk = true,
                                     .KondenzTisk = true,
                                     .CPI = 2}),
              QByteArray("\xE8 "));
}

TEST(TextExport, WritesFileWholeOrReportsIt) {
    Workbook book;
    book.sheet(1).setText(1, 1, QStringLiteral("a"));
    const QString dir = TestEnvironment::freshDir(QStringLiteral("text"));
    const QString path = dir + QStringLiteral("/sestava.txt");
    TextExport::ZapisText(book, path, false);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("a         "));
    EXPECT_THROW(TextExport::ZapisText(book, dir + QStringLiteral("/chybi/x.txt"), false),
                 SheetFileError);
}

} // namespace
