// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/search/CellMatcher.h"
#include "report/search/SheetMarks.h"
#include "report/search/SheetSearch.h"

#include "sheet/ColorRef.h"
#include "sheet/model/Workbook.h"

#include "tests/testsupport/MarkFills.h"

#include <gtest/gtest.h>

namespace {

// Checks which cells a search condition matches, how matches are marked and rows hidden, and how
// the next match is found from a start cell. Two builders make number and text conditions, and a
// CellMatcher made from one serves both marking and finding. Marks are read back as T for a text
// run, N for a number run and 0 for none. They stay on the sheet between runs, as hidden rows do,
// so the order of the marking calls in a test matters.
SearchCondition numbers(double from, double to) {
    SearchCondition c;
    c.HledatOd = Amount::fromDouble(from);
    c.HledatDo = Amount::fromDouble(to);
    return c;
}

SearchCondition text(const QString& needle, bool caseBlind = true) {
    SearchCondition c;
    c.VolbaHledani = SearchCondition::Text;
    c.HledanyText = needle;
    c.NerozlisovatVelikost = caseBlind;
    return c;
}

/// Whether the cell satisfies the condition, as marking and finding test it.
bool matches(const Sheet& sheet, CellMatcher& matcher, int row, int col) {
    // A position without a cell gives null and counts as no match, so the matcher only gets cells
    // that exist.
    const Cell* cell = sheet.cell(row, col);
    return cell && matcher.matches(sheet, row, *cell);
}

// Adds up the stored cells; a row slot without a row gives null and adds nothing. Comparing the
// count before and after a run shows whether the run created cells.
int cellCount(const Sheet& sheet) {
    int n = 0;
    for (int r = 1; r <= sheet.rowSlots(); ++r)
        if (const SheetRow* row = sheet.row(r))
            n += static_cast<int>(row->cells.size());
    return n;
}

TEST(CellMatcher, NumberConditionRoundsToHundredthsAndTakesOnlyNumbers) {
    Workbook book;
    Sheet& s = book.sheet(1);
    s.setNumber(1, 1, 10);
    s.setNumber(1, 2, 10.004);
    // Rounds to 10.01, just above the limit of 10, while 10.004 rounds to 10.00 and stays in.
    s.setNumber(1, 3, 10.005);
    s.setText(1, 4, QStringLiteral("5"));
    s.setNumber(1, 5, -0.004); // rounds to 0.00
    // A formula counts by its result, here 10 / 2 = 5.
    s.setFormula(1, 6, QStringLiteral("A1/2"));
    s.setBool(1, 7, true);
    CellMatcher zeroToTen(numbers(0, 10));
    const bool expected[] = {true, true, false, false, true, true, false};
    for (int col = 1; col <= 7; ++col)
        EXPECT_EQ(matches(s, zeroToTen, 1, col), expected[col - 1]) << "column " << col;

    s.setNumber(2, 1, 1.005);
    s.setNumber(2, 2, -1.005);
    CellMatcher exact(numbers(1.01, 1.01));
    EXPECT_TRUE(matches(s, exact, 2, 1)); // 1.0050 rounds half away from zero
    CellMatcher negative(numbers(-1.01, -1.01));
    EXPECT_TRUE(matches(s, negative, 2, 2));
    CellMatcher reversed(numbers(10, 0)); // "Od" above "Do": nothing
    EXPECT_FALSE(matches(s, reversed, 1, 1));
}

TEST(CellMatcher, TextConditionIsASubstringOfTheCellTextCaseBlindTheCzechWay) {
    Workbook book;
    Sheet& s = book.sheet(1);
    s.setText(1, 1, QStringLiteral("ČÍSLO účtu"));
    s.setNumber(1, 2, 12.5); // shown as 12,5 under Czech settings
    s.setText(1, 3, QStringLiteral("žluťoučký kůň"));
    // The hits stand for columns 1 to 3. The first two cases differ only in the case flag: "čís"
    // finds "ČÍSLO" when case is ignored and misses it otherwise. The empty needle finds nothing,
    // although it is formally part of any text.
    const struct {
        SearchCondition condition;
        bool hits[3];
    } cases[] = {
        {text(QStringLiteral("čís")), {true, false, false}},
        {text(QStringLiteral("čís"), false), {false, false, false}},
        {text(QStringLiteral("ÍSLO"), false), {true, false, false}},
        {text(QStringLiteral("2,5")), {false, true, false}},
        {text(QStringLiteral("Kůň")), {false, false, true}},
        {text(QString()), {false, false, false}},
    };
    for (const auto& c : cases) {
        CellMatcher matcher(c.condition);
        for (int col = 1; col <= 3; ++col)
            EXPECT_EQ(matches(s, matcher, 1, col), c.hits[col - 1])
                << c.condition.HledanyText.toStdString() << " in column " << col;
    }
}

/// A small report: a heading row, numbers and texts, a row without numbers.
class SheetMarksTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.setText(1, 1, QStringLiteral("Název"));
        s.setText(1, 2, QStringLiteral("Částka"));
        s.setText(2, 1, QStringLiteral("jablka"));
        s.setNumber(2, 2, 10);
        s.setText(3, 1, QStringLiteral("5"));
        s.setNumber(3, 2, 10.005);
        s.setText(4, 1, QStringLiteral("hrušky"));
        s.setNumber(4, 2, 3);
    }
    // Takes the area from the sheet's present selection, so a test steers a run by selecting
    // first. Returns how many cells this run marked.
    int mark(const SearchCondition& condition, bool hide = false) {
        CellMatcher matcher(condition);
        return SheetMarks::mark(s, SheetMarks::markingArea(s), matcher, hide);
    }

    Workbook book;
    Sheet& s = book.sheet(1);
};

TEST_F(SheetMarksTest, AreaIsTheUsedAreaForOneCellElseTheFirstRectangleCutToIt) {
    EXPECT_EQ(SheetMarks::markingArea(s), (CellRange{1, 1, 4, 2}));
    // Rows 2 to 100 and columns 2 to 50 are cut to the used 4 rows and 2 columns, which leaves
    // B2:B4; the second rectangle plays no part.
    s.setSelection({2, 2, 100, 50});
    s.addSelection({1, 1, 1, 1});
    EXPECT_EQ(SheetMarks::markingArea(s), (CellRange{2, 2, 4, 2}));
    Workbook empty;
    EXPECT_TRUE(SheetMarks::markingArea(empty.sheet(1)).isEmpty());
}

TEST_F(SheetMarksTest, NumberMarksLeaveOtherCellsAsTheyAreAndHideRowsWithoutMarks) {
    EXPECT_EQ(mark(text(QStringLiteral("5"))), 2); // the text "5" and the number 10,005
    EXPECT_EQ(markFillOf(s, 3, 1), 'T');
    // 10 and 3 match. The number in B3 loses the T of the run before, while the text in A3 keeps
    // its own.
    EXPECT_EQ(mark(numbers(0, 10), true), 2);
    const char expected[4][2] = {{0, 0}, {0, 'N'}, {'T', 0}, {0, 'N'}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 2; ++c)
            EXPECT_EQ(markFillOf(s, r, c), expected[r - 1][c - 1]) << r << "," << c;
    // The heading row and the row whose number rounds to 10.01 have no mark.
    EXPECT_TRUE(s.rowHidden(1));
    EXPECT_FALSE(s.rowHidden(2));
    // Hidden although A3 still carries a T: hiding goes by the matches of this run, not by marks
    // left from an earlier one.
    EXPECT_TRUE(s.rowHidden(3));
    EXPECT_FALSE(s.rowHidden(4));
    // Marking again never shows a row.
    mark(numbers(10.01, 10.01), true);
    EXPECT_TRUE(s.rowHidden(3));
    EXPECT_EQ(markFillOf(s, 2, 2), 0);
    EXPECT_EQ(markFillOf(s, 3, 2), 'N');
}

TEST_F(SheetMarksTest, TextMarksSetEveryCellAgainAndAnEmptyNeedleClearsAndHidesAll) {
    mark(text(QStringLiteral("JABL")));
    EXPECT_EQ(markFillOf(s, 2, 1), 'T');
    mark(text(QStringLiteral("hrušky")));
    EXPECT_EQ(markFillOf(s, 2, 1), 0);
    EXPECT_EQ(markFillOf(s, 4, 1), 'T');

    mark(numbers(3, 3));
    // Taken just before the run with the empty needle, which has to wipe the N in B4 too without
    // adding or dropping a stored cell.
    const int cells = cellCount(s);
    mark(text(QString()), true);
    for (int r = 1; r <= 4; ++r) {
        EXPECT_TRUE(s.rowHidden(r)) << r;
        for (int c = 1; c <= 2; ++c)
            EXPECT_EQ(markFillOf(s, r, c), 0) << r << "," << c;
    }
    EXPECT_EQ(cellCount(s), cells) << "empty cells stay empty";
}

TEST_F(SheetMarksTest, ClearingShowsEveryRowAndGivesCellsBackTheirFormat) {
    s.setStyleIndex(2, 2, book.internStyle([] {
        CellStyle amount;
        amount.numberFormat = CellStyle::FormatAmount;
        return amount;
    }()));
    const std::uint32_t before = s.styleIndex(2, 2);
    mark(numbers(0, 100), true);
    // Keeps the text run in column A. Over the whole used area it would set the number cells again
    // and the N checked below would be lost.
    s.setSelection({1, 1, 4, 1});
    mark(text(QStringLiteral("a")));
    ASSERT_EQ(markFillOf(s, 2, 2), 'N');
    ASSERT_EQ(markFillOf(s, 2, 1), 'T'); // "Název" has Á, not A
    // The selection is still column A, yet the marks in column B go as well: clearing is not
    // limited to the selected area. Row 1, hidden by the number run, is shown again.
    SheetMarks::clear(s);
    for (int r = 1; r <= 4; ++r) {
        EXPECT_FALSE(s.rowHidden(r));
        for (int c = 1; c <= 2; ++c)
            EXPECT_EQ(markFillOf(s, r, c), 0);
    }
    EXPECT_EQ(s.styleIndex(2, 2), before);
    EXPECT_EQ(s.styleIndex(1, 1), 0u);
}

TEST_F(SheetMarksTest, MarksAreOneChangeNotice) {
    int notices = 0;
    book.tracker().setListener([&](const Changes&) { ++notices; });
    mark(numbers(0, 10), true);
    SheetMarks::clear(s);
    // One notice for the marking run, though it changes several cells and rows, and one for the
    // clearing.
    EXPECT_EQ(notices, 2);
}

TEST(SheetSearch, RowByRowFromTheStartWithoutWrapAround) {
    Workbook book;
    Sheet& s = book.sheet(1);
    // The value spells the position, so 23 stands in row 2, column 3, and a condition for a single
    // number picks out a single cell.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            s.setNumber(r, c, r * 10 + c);
    CellMatcher matcher(numbers(0, 100)); // every cell
    using P = SheetSearch::Position;
    const struct {
        P start;
        std::optional<P> found;
    } cases[] = {
        {{2, 2}, P{2, 2}},      // a matching start cell is found itself
        {{2, 4}, P{3, 1}},      // past the last column: the next row
        {{3, 4}, std::nullopt}, // past the last cell
        {{1, 1}, P{1, 1}},
    };
    for (const auto& c : cases) {
        const auto found = SheetSearch::find(s, matcher, c.start, 3, 3);
        EXPECT_EQ(found, c.found) << c.start.row << "," << c.start.col;
    }
    CellMatcher first(numbers(11, 11)); // only A1, above and left of the start
    EXPECT_FALSE(SheetSearch::find(s, first, {2, 2}, 3, 3));
    CellMatcher last(numbers(33, 33));
    EXPECT_EQ(SheetSearch::find(s, last, {1, 1}, 3, 3), (P{3, 3}));
    // The last two arguments are the last row and column searched, both included: C3 is found with
    // 3, 3 and out of reach with 3, 2.
    EXPECT_FALSE(SheetSearch::find(s, last, {1, 1}, 3, 2)) << "beyond the last column";
}

} // namespace
