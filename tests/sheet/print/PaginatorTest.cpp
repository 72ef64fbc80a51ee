// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/print/Paginator.h"
#include "sheet/model/EF1Error.h"
#include "sheet/model/Workbook.h"
#include "sheet/print/PrintPlan.h"

#include <gtest/gtest.h>

namespace {

// 1440 dpi: a twip is a pixel, so a default row is 255 pixels; a character 100 pixels, so a
// default column 900. Letter paper within the default margins leaves 10080 × 12960 pixels:
// 50 rows and 11 columns a page.
PageMetrics metrics() {
    PageMetrics m;
    m.dpi = 1440;
    m.charWidth = 100;
    m.headingWidth = 500;
    m.headingHeight = 255;
    return m;
}
const QSizeF Letter(8.5, 11);

class PaginatorTest : public ::testing::Test {
protected:
    /// rows × cols cells, each holding a number.
    void fill(Sheet& sheet, int rows, int cols) {
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                sheet.setNumber(r, c, r * 100 + c);
    }
    SheetPages pages(const PrintSettings& s) {
        Sheet& sheet = m_book.sheet(1);
        return Paginator(metrics(), Letter).paginate(sheet, 1, s, Paginator::printedArea(sheet, s));
    }
    static std::vector<std::pair<int, int>> runs(const std::vector<AxisBand>& bands) {
        std::vector<std::pair<int, int>> out;
        for (const AxisBand& b : bands)
            out.emplace_back(b.first, b.last);
        return out;
    }

    Workbook m_book;
};

TEST(AxisBands, WholeIndexesPerPageHiddenOnesSkippedLongOnesSplit) {
    struct Case {
        const char* what;
        std::vector<int> sizes; // index 1 first; 0 hidden
        int length;
        std::vector<AxisBand> expected;
    };
    const Case cases[] = {
        {"fits exactly", {10, 10, 10}, 30, {{1, 3, 0, 30}}},
        {"never cut", {10, 10, 10}, 25, {{1, 2, 0, 20}, {3, 3, 0, 10}}},
        {"hidden take no room", {10, 0, 10, 10}, 30, {{1, 4, 0, 30}}},
        {"hidden at a band start are skipped", {10, 10, 0, 10}, 20, {{1, 2, 0, 20}, {4, 4, 0, 10}}},
        {"longer than a page, in slices",
         {10, 45, 10},
         20,
         {{1, 1, 0, 10}, {2, 2, 0, 20}, {2, 2, 20, 20}, {2, 2, 40, 5}, {3, 3, 0, 10}}},
        {"all hidden", {0, 0}, 20, {}},
    };
    for (const Case& c : cases) {
        const auto size = [&](int i) { return c.sizes[static_cast<size_t>(i - 1)]; };
        EXPECT_EQ(Paginator::bands(size, 1, int(c.sizes.size()), c.length), c.expected) << c.what;
    }
}

TEST_F(PaginatorTest, RowsAndColumnsPerPageFromPaperMarginsAndScale) {
    fill(m_book.sheet(1), 120, 20);
    PrintSettings s;
    SheetPages p = pages(s);
    EXPECT_EQ(p.paper, QSize(12240, 15840));
    EXPECT_EQ(p.content, QRect(1080, 1440, 10080, 12960));
    EXPECT_EQ(runs(p.rowBands), (std::vector<std::pair<int, int>>{{1, 50}, {51, 100}, {101, 120}}));
    EXPECT_EQ(runs(p.colBands), (std::vector<std::pair<int, int>>{{1, 11}, {12, 20}}));
    EXPECT_EQ(p.pageCount(), 6);

    // Half the scale: twice the rows (127.5 rounds to 128 pixels) and columns.
    s.scale = 50;
    p = pages(s);
    EXPECT_EQ(runs(p.rowBands), (std::vector<std::pair<int, int>>{{1, 101}, {102, 120}}));
    EXPECT_EQ(runs(p.colBands), (std::vector<std::pair<int, int>>{{1, 20}}));

    // Landscape turns the paper; the headings take their room from the cells.
    s = {};
    s.landscape = true;
    s.colHeading = s.rowHeading = true;
    p = pages(s);
    EXPECT_EQ(p.paper, QSize(15840, 12240));
    EXPECT_EQ(p.rowBands.front().last, (12240 - 2880 - 255) / 255);
    EXPECT_EQ(p.colBands.front().last, (15840 - 2160 - 500) / 900);

    // Margins wider than the paper leave no room.
    s = {};
    s.leftMargin = s.rightMargin = 4.5;
    EXPECT_THROW(pages(s), EF1Error);
}

TEST_F(PaginatorTest, HiddenRowsAndColumnsAreLeftOutAndTallRowsSplit) {
    Sheet& sheet = m_book.sheet(1);
    fill(sheet, 70, 3);
    for (int r = 10; r <= 19; ++r)
        sheet.setRowHidden(r, true);
    sheet.setColumnHidden(2, true);
    sheet.setRowHeight(65, 30000); // taller than a page: in three slices
    const SheetPages p = pages({});
    EXPECT_EQ(runs(p.rowBands), (std::vector<std::pair<int, int>>{
                                    {1, 60}, {61, 64}, {65, 65}, {65, 65}, {65, 65}, {66, 70}}));
    EXPECT_EQ(p.rowBands[3].offset, 12960);
    EXPECT_EQ(p.rowBands[4].length, 30000 - 2 * 12960);
    EXPECT_EQ(runs(p.colBands), (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(p.colBands[0].length, 1800);
}

TEST_F(PaginatorTest, PageOrderAndCentring) {
    fill(m_book.sheet(1), 120, 20);
    PrintSettings s;
    SheetPages p = pages(s);
    // Down first: pages 0..2 are the row bands of the first columns.
    EXPECT_EQ(p.rowsOf(1).first, 51);
    EXPECT_EQ(p.colsOf(1).first, 1);
    EXPECT_EQ(p.colsOf(3).first, 12);
    s.leftToRight = true;
    p = pages(s);
    EXPECT_EQ(p.rowsOf(1).first, 1);
    EXPECT_EQ(p.colsOf(1).first, 12);
    EXPECT_EQ(p.rowsOf(2).first, 51);

    // The last page holds 20 rows × 9 columns; centred, it sits in the middle of the room.
    EXPECT_EQ(p.block(5), QRect(1080, 1440, 8100, 5100));
    s.hCenter = s.vCenter = true;
    p = pages(s);
    EXPECT_EQ(p.block(5), QRect(1080 + (10080 - 8100) / 2, 1440 + (12960 - 5100) / 2, 8100, 5100));
}

TEST_F(PaginatorTest, FitToPagesShrinksTheScaleUntilTheColumnsFit) {
    fill(m_book.sheet(1), 120, 20);
    PrintSettings s;
    s.fitToPages = true;
    s.pagesWide = 1;
    s.pagesTall = 0; // as many as it takes
    const SheetPages p = pages(s);
    EXPECT_EQ(p.colBands.size(), 1u);
    // 20 columns of 900 pixels in 10080: 56 % is the largest scale that fits.
    EXPECT_EQ(p.scale.zoom(), 56);
}

TEST_F(PaginatorTest, PrintAreaAloneOrEverySheetWithTheActiveSheetsSetUp) {
    m_book.insertSheets(2, 2);
    fill(m_book.sheet(1), 120, 3);
    fill(m_book.sheet(3), 10, 3); // sheet 2 stays empty: no page
    PrintSettings s;
    s.gridLines = true;
    m_book.sheet(1).setPrint(s);
    PrintPlan plan(m_book, metrics(), Letter);
    ASSERT_EQ(plan.sheets().size(), 3u);
    EXPECT_EQ(plan.pageCount(), 4);
    EXPECT_EQ(plan.page(3).sheet->sheet, 1);
    EXPECT_EQ(plan.page(4).sheet->sheet, 3);
    EXPECT_EQ(plan.page(4).index, 0);
    EXPECT_TRUE(plan.page(4).sheet->settings.gridLines); // the active sheet's set-up
    EXPECT_THROW(plan.page(5), EF1Error);

    // A print area: only it, cut to the used cells.
    s.printArea = {40, 2, 500, 200};
    m_book.sheet(1).setPrint(s);
    plan = PrintPlan(m_book, metrics(), Letter);
    ASSERT_EQ(plan.sheets().size(), 1u);
    EXPECT_EQ(plan.sheets()[0].area, (CellRange{40, 2, 120, 3}));
    EXPECT_EQ(plan.pageCount(), 2);
    EXPECT_EQ(plan.page(2).sheet->rowsOf(1).first, 90);
}

} // namespace
