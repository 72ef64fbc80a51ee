// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/totals/SelectionTotals.h"

#include "sheet/model/Workbook.h"

#include <gtest/gtest.h>

namespace {

// Checks the count, sum, average, maximum and minimum taken from the numbers in a sheet's
// selection. The tests fill a sheet, select rectangles and compare the totals with expected texts,
// parsed into four-decimal amounts so that equality is exact. The parse result is used without a
// check, so these texts must be valid amounts.
Amount amount(const char* text) {
    return *Amount::parse(QString::fromLatin1(text));
}

void expectTotals(const SelectionTotals& t, std::int64_t count, const char* sum,
                  const char* average, const char* max, const char* min) {
    EXPECT_EQ(t.count, count);
    EXPECT_EQ(t.sum, amount(sum));
    EXPECT_EQ(t.average, amount(average));
    EXPECT_EQ(t.maximum, amount(max));
    EXPECT_EQ(t.minimum, amount(min));
}

TEST(SelectionTotals, NumbersOfTheSelectionTextAndEmptyCellsLeftOut) {
    Workbook book;
    Sheet& s = book.sheet(1);
    s.setNumber(1, 1, 1);
    s.setNumber(2, 1, 2);
    s.setText(3, 1, QStringLiteral("7"));
    s.setSelection({1, 1, 5, 1});
    expectTotals(SelectionTotals::of(s), 2, "3", "1.5", "2", "1");

    s.setNumber(1, 2, 1);
    s.setNumber(2, 2, 1);
    s.setNumber(3, 2, 0);
    s.setSelection({1, 2, 3, 2});
    expectTotals(SelectionTotals::of(s), 3, "2", "0.6667", "1", "0");

    // Only the text in A3 is selected here. With no numbers the average is 0 too, not a division
    // by zero.
    s.setSelection({3, 1, 9, 1});
    expectTotals(SelectionTotals::of(s), 0, "0", "0", "0", "0");
}

TEST(SelectionTotals, OverlappingRectanglesCountTheirCommonCellsTwice) {
    Workbook book;
    Sheet& s = book.sheet(1);
    s.setNumber(1, 1, -2.5);
    s.setNumber(1, 2, 4.12346); // 4.1235 as an amount
    s.setFormula(2, 1, QStringLiteral("A1*2"));
    s.setSelection({1, 1, 2, 2});
    // B1 lies in both rectangles: -2.5 + 4.1235 - 5 + 4.1235 = 0.747 from four numbers.
    s.addSelection({1, 2, 1, 3});
    // 0.747 ÷ 4 = 0.18675: the half goes to the even neighbour.
    expectTotals(SelectionTotals::of(s), 4, "0.747", "0.1868", "4.1235", "-5");
}

TEST(SelectionTotals, WholeColumnsGiveTheSameAsTheirUsedRows) {
    Workbook book;
    Sheet& s = book.sheet(1);
    for (int r = 1; r <= 100; ++r)
        s.setNumber(r, 2, r);
    // Reaches down to the last possible row and over an empty column; neither may change the
    // totals.
    s.setSelection({1, 2, Sheet::MaxRow, 3});
    const SelectionTotals whole = SelectionTotals::of(s);
    s.setSelection({1, 2, 100, 3});
    const SelectionTotals used = SelectionTotals::of(s);
    expectTotals(whole, 100, "5050", "50.5", "100", "1");
    expectTotals(used, 100, "5050", "50.5", "100", "1");
}

} // namespace
