// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/TF1Book.h"
#include "sheet/model/EF1Error.h"

#include <gtest/gtest.h>

namespace {

TEST(BookPages, PageCountAndWhereEachPageStarts) {
    TF1Book book;
    book.InsertSheets(2, 2);
    for (int sheet = 1; sheet <= 3; ++sheet) {
        book.SetSheet(sheet);
        for (int r = 1; r <= 100 * sheet; ++r)
            book.SetCellText(r, 1, QStringLiteral("řádek %1").arg(r));
    }
    book.SetSheet(1);
    const int count = book.PageCount();
    // A4 in the default margins holds some 50 rows of the default height: 100 + 200 + 300
    // rows give at least 6 pages, each sheet starting a page of its own.
    ASSERT_GE(count, 6);
    int sheet = 0, row = 0, col = 0;
    book.GetPageStart(1, sheet, row, col);
    EXPECT_EQ(sheet, 1);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 1);
    book.GetPageStart(2, sheet, row, col);
    EXPECT_EQ(sheet, 1);
    EXPECT_GT(row, 40);
    book.GetPageStart(count, sheet, row, col);
    EXPECT_EQ(sheet, 3);
    EXPECT_GT(row, 200);
    EXPECT_THROW(book.GetPageStart(count + 1, sheet, row, col), EF1Error);

    // A print area on the active sheet is the whole print.
    book.SetSelection(10, 1, 20, 1);
    book.SetPrintAreaToSelection();
    EXPECT_EQ(book.PageCount(), 1);
    book.GetPageStart(1, sheet, row, col);
    EXPECT_EQ(row, 10);
    // Half the scale: fewer pages for the whole book.
    book.SetSheet(2);
    book.SetPrintScale(50, false, 1, 1);
    EXPECT_LT(book.PageCount(), count);
}

} // namespace
