// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/core/Report.h"
#include "report/core/Units.h"

#include "sheet/TF1Book.h"

#include <gtest/gtest.h>

namespace {

// Drives Report against a real workbook and reads the results back from the cells, styles and
// sheet settings. Report keeps no cells of its own: it writes into the book it was given and holds
// beside it a state with the remembered column widths and the base row height. Many calls work on
// the book's current row or active sheet, so the tests also check which of these moved and which
// stayed. Each test starts with a new book and a new report.
class ReportTest : public ::testing::Test {
protected:
    TF1Book c1;
    // Declared after the book because it is built on a reference to it.
    Report report{c1};

    const CellStyle& style(int row, int col) { return c1.activeSheet().style(row, col); }
};

TEST_F(ReportTest, TextCellsAlignedSelectedAndNeverEmpty) {
    report.VlozText(2, 1, Report::Left, QString(), false);
    // An empty string is stored as one blank, so the cell counts as text and not as empty.
    EXPECT_EQ(c1.CellText(2, 1), QStringLiteral(" "));
    EXPECT_EQ(c1.CellType(2, 1), Sheet::TypeText);
    report.VlozText(5, 3, Report::Right, QStringLiteral("Částka"), true);
    report.VlozText(5, 4, 7, QStringLiteral("Střed"), false);
    EXPECT_EQ(c1.CellText(5, 3), QStringLiteral("Částka"));
    EXPECT_EQ(style(2, 1).hAlign, CellStyle::Left);
    EXPECT_EQ(style(5, 3).hAlign, CellStyle::Right);
    EXPECT_EQ(style(5, 4).hAlign, CellStyle::Center); // any other code centres
    EXPECT_EQ(style(5, 3).vAlign, CellStyle::Bottom);
    EXPECT_EQ(style(5, 3).bottom, (BorderLine{1, qRgb(0, 0, 0)}));
    EXPECT_EQ(style(5, 4).bottom.style, 0);
    // The cell written last becomes the current cell and the whole selection.
    EXPECT_EQ(std::make_pair(c1.Row(), c1.Col()), std::make_pair(5, 4));
    int r1, k1, r2, k2;
    c1.GetSelectionRange(0, r1, k1, r2, k2);
    EXPECT_EQ(std::tie(r1, k1, r2, k2), std::make_tuple(5, 4, 5, 4));
}

TEST_F(ReportTest, AmountsAndTheirRule) {
    report.VlozCislo(6, 2, Report::Right, Amount::fromCount(12345000), true);
    report.VlozCislo(7, 2, Report::Right, Amount::fromCount(-5), false);
    // One unit is 10000 counts, so 12345000 counts are 1234.5.
    EXPECT_DOUBLE_EQ(c1.CellNumber(6, 2), 1234.5);
    EXPECT_EQ(c1.CellFormattedText(6, 2), QStringLiteral("1\u00A0234,50"));
    // -5 counts are -0.0005. The cell shows zero without a minus sign but keeps the exact value,
    // as the next check reads back.
    EXPECT_EQ(c1.CellFormattedText(7, 2), QStringLiteral("0,00"));
    EXPECT_EQ(Amount::fromDouble(c1.CellNumber(7, 2)).count(), -5);
    EXPECT_EQ(style(6, 2).bottom.style, 1);
    EXPECT_EQ(style(7, 2).bottom.style, 0);
}

TEST_F(ReportTest, RuleUnderARowOfCells) {
    // The arguments are the row, the first column and the last column, both ends included; columns
    // 1 and 5 prove that the rule stops there.
    report.PodtrhniBunky(4, 2, 4);
    for (int col = 1; col <= 5; ++col)
        EXPECT_EQ(style(4, col).bottom.style, col >= 2 && col <= 4 ? 1 : 0) << col;
    report.PodtrhniBunky(8, 3, 2); // last before first: nothing
    EXPECT_EQ(style(8, 2).bottom.style, 0);
    // Even the call that draws nothing makes its row the current one.
    EXPECT_EQ(c1.Row(), 8);
}

TEST_F(ReportTest, ColumnTotals) {
    // Each row holds its own number, so the total is 6 + 7 + 8 + 9 = 30.
    for (int row = 6; row <= 9; ++row)
        report.VlozCislo(row, 3, Report::Right, Amount::fromInteger(row), false);
    // The arguments are first and last column, first and last row, then the row and column that
    // receive the total.
    report.VlozSoucet(3, 3, 6, 9, 10, 3);
    EXPECT_EQ(c1.CellFormula(10, 3), QStringLiteral("SUM(C6:C9)"));
    EXPECT_EQ(c1.CellFormattedText(10, 3), QStringLiteral("30,00"));
    EXPECT_EQ(style(10, 3).numberFormat, CellStyle::FormatAmount);
    // No records: the total over rows 6 to 5 in row 6 is 0, not a reference to itself.
    report.VlozSoucet(4, 4, 6, 5, 6, 4);
    EXPECT_EQ(c1.CellType(6, 4), Sheet::TypeNumber);
    EXPECT_EQ(c1.CellFormattedText(6, 4), QStringLiteral("0,00"));
    // Backwards rows, columns or both are the same range the right way round.
    report.VlozCislo(6, 2, Report::Right, Amount::fromInteger(100), false);
    // Only the first range stays in column C and gives 30. The other two take in column B with its
    // 100 and give 130.
    const int reversed[][4] = {{3, 3, 9, 6}, {3, 2, 6, 9}, {3, 2, 9, 6}};
    const QString sums[] = {QStringLiteral("SUM(C6:C9)"), QStringLiteral("SUM(B6:C9)"),
                            QStringLiteral("SUM(B6:C9)")};
    for (int i = 0; i < 3; ++i) {
        const auto& r = reversed[i];
        report.VlozSoucet(r[0], r[1], r[2], r[3], 10, 5);
        EXPECT_EQ(c1.CellFormula(10, 5), sums[i]) << i;
        EXPECT_EQ(c1.CellFormattedText(10, 5),
                  i == 0 ? QStringLiteral("30,00") : QStringLiteral("130,00"))
            << i;
    }
    // A total inside its own backwards range does not count itself.
    report.VlozSoucet(5, 5, 9, 6, 7, 5);
    // Row 7 lies within rows 6 to 9 once they are put in order, so the cell gets a plain 0 instead
    // of a formula that refers to itself.
    EXPECT_EQ(c1.CellType(7, 5), Sheet::TypeNumber);
    EXPECT_EQ(c1.CellFormattedText(7, 5), QStringLiteral("0,00"));
    // A zero column, a negative target column and a negative last row: each call is ignored
    // without an exception and writes nothing.
    const int bad[][6] = {{0, 3, 6, 9, 10, 5}, {3, 3, 6, 9, 10, -1}, {3, 3, 6, -9, 11, 3}};
    for (const auto& a : bad) {
        report.VlozSoucet(a[0], a[1], a[2], a[3], a[4], a[5]);
        EXPECT_EQ(c1.CellType(11, 3), Sheet::TypeEmpty);
    }
    EXPECT_EQ(c1.LastRow(), 10);
}

TEST_F(ReportTest, WidthsSetRememberedAndRestored) {
    // Widths are given in characters and stored in 1/256 of a character: 10 becomes 2560, and 128
    // would be 32768, one more than the limit. A negative width counts as 0.
    report.NastavSirkySloupcu({10, 0, 127, 128, 300, -2});
    EXPECT_EQ(c1.ColumnWidth(1), 2560);
    EXPECT_EQ(c1.ColumnWidth(2), 0);
    EXPECT_EQ(c1.ColumnWidth(3), 127 * 256);
    EXPECT_EQ(c1.ColumnWidth(4), 32767); // what the 16-bit width holds
    EXPECT_EQ(c1.ColumnWidth(5), 32767);
    EXPECT_EQ(c1.ColumnWidth(6), 0);
    // The index counts from 0, so six widths end at 5.
    EXPECT_EQ(report.state().lastWidthIndex(), 5);

    // The text makes column 3 the last one used. Four widths are remembered below: the used
    // columns and one more.
    c1.SetCellText(1, 3, QStringLiteral("x"));
    c1.SetColumnWidth(1, 2688); // 10.5 characters: halves go to the even neighbour
    c1.SetColumnWidth(2, 2944); // 11.5
    report.ZapamatujSirky();
    EXPECT_EQ(report.state().ZakladniSirky, (std::vector<int>{10, 12, 127, 128}));

    // Restoring has to undo both a hidden column and a changed width.
    c1.SetColumnHidden(2, true);
    c1.SetColumnWidth(1, 100);
    c1.SetColumnWidth(5, 100);
    report.restoreWidths();
    EXPECT_EQ(c1.ColumnWidth(1), 2560);
    EXPECT_FALSE(c1.ColumnHidden(2));
    EXPECT_EQ(c1.ColumnWidth(5), 100); // beyond the remembered ones
}

TEST_F(ReportTest, WidthsOfWideReports) {
    // More widths than the sheet has columns: the surplus is dropped, not treated as an error.
    std::vector<int> widths(300, 3);
    report.NastavSirkySloupcu(widths);
    EXPECT_EQ(report.state().lastWidthIndex(), c1.MaxCol() - 1);
    // With the very last column in use there is no further column to remember, so the index must
    // stop at the same place.
    c1.SetCellText(1, c1.MaxCol(), QStringLiteral("poslední"));
    report.ZapamatujSirky();
    EXPECT_EQ(report.state().lastWidthIndex(), c1.MaxCol() - 1);
}

TEST_F(ReportTest, RowHeightsInMillimetres) {
    EXPECT_EQ(report.state().VyskaRadkuDefault, Workbook::DefaultRowHeight);
    // The height is applied to the current row, so the row is chosen first.
    c1.SetRow(3);
    report.NastavVyskuRadku(5);
    EXPECT_EQ(c1.RowHeight(3), 287);
    EXPECT_EQ(Units::mmToRowTwips(4), 229);
    EXPECT_EQ(Units::rowTwipsToMm(255), 4);
    // Ties go to the even neighbour: 12.5 down to 12, 13.5 up to 14.
    EXPECT_EQ(Units::roundHalfEven(12.5), 12);
    EXPECT_EQ(Units::roundHalfEven(13.5), 14);
    EXPECT_EQ(Units::roundHalfEven(-2.5), -2);

    // A row at the base height follows the new base height.
    EXPECT_TRUE(report.NastavZakladniVyskuNaRadku(7, 6));
    // Row 7 still had the base height, so the call returned true. The new base holds for the whole
    // sheet, as row 100 shows.
    EXPECT_EQ(report.state().VyskaRadkuDefault, 344);
    EXPECT_EQ(c1.RowHeight(7), 344);
    EXPECT_EQ(c1.RowHeight(100), 344);
    // A row with a height of its own keeps it.
    EXPECT_FALSE(report.NastavZakladniVyskuNaRadku(3, 4));
    // Row 3 was set to 287 by hand. The false result reports that it was left alone, although the
    // base itself did change and row 7 went with it.
    EXPECT_EQ(c1.RowHeight(3), 287);
    EXPECT_EQ(c1.RowHeight(7), 229);
    // The form without a row number resets the whole sheet, from the first row to the last.
    report.NastavZakladniVyskuRadku(5);
    EXPECT_EQ(c1.RowHeight(c1.MaxRow()), 287);
    EXPECT_EQ(c1.RowHeight(1), 287);
    EXPECT_EQ(report.state().VyskaRadkuDefault, 287);
}

TEST_F(ReportTest, AddedSheetsAreRenamedAndTheActiveOneStays) {
    c1.InsertSheets(2, 1);
    c1.SetSheetName(2, QStringLiteral("Jiný"));
    c1.SetSheet(2);
    // The result is the number of the new sheet, which goes to the end; the active sheet does not
    // change.
    EXPECT_EQ(report.PridejList(false), 3);
    EXPECT_EQ(c1.Sheet(), 2);
    EXPECT_EQ(c1.ShowTabs(), 1);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(c1.SheetName(n), QStringLiteral("List%1").arg(n));
    // Names held by later sheets do not get in the way.
    c1.SetSheetName(1, QStringLiteral("A"));
    // Sheet 1 is due to become List1 while sheet 2 still has that name, so renaming them one after
    // another would meet a duplicate.
    c1.SetSheetName(2, QStringLiteral("List1"));
    c1.SetSheetName(3, QStringLiteral("~1"));
    EXPECT_EQ(report.PridejList(false), 4);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(c1.SheetName(n), QStringLiteral("List%1").arg(n));
}

TEST_F(ReportTest, AddedSheetCopiesThePageSetupAndWidths) {
    int refreshed = 0;
    // The callback has to run once for the added sheet.
    report.setAfterSheetAdded([&] { ++refreshed; });
    report.NastavSirkySloupcu({12, 7});
    c1.SetPrintFooter(QStringLiteral("Strana &P"));
    // The copy carries margins rounded to four decimals, so 0.523456 arrives as 0.5235.
    c1.SetPrintTopMargin(0.523456);
    c1.SetPrintLeftToRight(true);
    c1.SetPrintGridLines(true);
    c1.SetPrintColHeading(true);
    c1.SetPrintScale(75, true, 1, 4);
    EXPECT_EQ(report.PridejList(true), 2);
    EXPECT_EQ(c1.Sheet(), 1);
    EXPECT_EQ(refreshed, 1);
    // Adding left sheet 1 active, so the new one is selected before its settings are read; 9 is
    // brought down to 2.
    report.VyberList(9);
    EXPECT_EQ(c1.Sheet(), 2);
    EXPECT_EQ(c1.PrintHeader(), QStringLiteral(" "));
    EXPECT_EQ(c1.PrintFooter(), QStringLiteral("Strana &P"));
    EXPECT_DOUBLE_EQ(c1.PrintTopMargin(), 0.5235);
    EXPECT_DOUBLE_EQ(c1.PrintLeftMargin(), 0.75);
    EXPECT_TRUE(c1.PrintLeftToRight());
    EXPECT_TRUE(c1.PrintGridLines());
    EXPECT_TRUE(c1.PrintColHeading());
    EXPECT_FALSE(c1.PrintRowHeading());
    int scale, wide, tall;
    bool fit;
    c1.GetPrintScale(scale, fit, wide, tall);
    EXPECT_EQ(std::tie(scale, fit, wide, tall), std::make_tuple(75, true, 1, 4));
    EXPECT_EQ(c1.ColumnWidth(1), 12 * 256);
    EXPECT_EQ(c1.ColumnWidth(2), 7 * 256);
    // Without copying, the new sheet keeps its own defaults.
    report.PridejList(false);
    report.VyberList(3);
    // Sheet 2 was active with its copied footer, yet nothing passed to sheet 3.
    EXPECT_EQ(c1.PrintFooter(), QString());
    EXPECT_EQ(c1.ColumnWidth(1), Sheet::DefaultColumnWidth);
}

TEST_F(ReportTest, ChoosingASheetIsClampedToTheLast) {
    report.PridejList(false);
    report.PridejList(false);
    report.VyberList(9);
    EXPECT_EQ(c1.Sheet(), 3);
    report.VyberList(2);
    EXPECT_EQ(c1.Sheet(), 2);
    // Only numbers that are too high are clamped; 0 is an error.
    EXPECT_THROW(report.VyberList(0), EF1Error);
}

} // namespace
