// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/view/AxisLayout.h"
#include "sheet/view/SheetScale.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Ten pixels an index, index 4 and 7 hidden.
int sizeWithHidden(int i) {
    return i == 4 || i == 7 ? 0 : 10;
}

std::vector<int> indexes(const AxisLayout& layout) {
    std::vector<int> out;
    for (const AxisSegment& s : layout.segments())
        out.push_back(s.index);
    return out;
}

TEST(AxisLayout, HiddenIndexesAreSkippedAndTakeNoRoom) {
    const AxisLayout a = AxisLayout::build(sizeWithHidden, 100, 0, 1, 20, 95);
    EXPECT_EQ(indexes(a), (std::vector<int>{1, 2, 3, 5, 6, 8, 9, 10}));
    EXPECT_EQ(a.find(5)->pos, 50);
    EXPECT_EQ(a.find(4), nullptr);
    EXPECT_EQ(a.indexAt(55), 5);
    EXPECT_EQ(a.indexAt(19), 0); // the heading
    EXPECT_TRUE(a.fullyShown(9));
    EXPECT_FALSE(a.fullyShown(10)); // 90..100 runs past 95
}

TEST(AxisLayout, FrozenIndexesStayWhileTheRestScrolls) {
    const AxisLayout a = AxisLayout::build(sizeWithHidden, 100, 3, 50, 0, 60);
    EXPECT_EQ(indexes(a), (std::vector<int>{1, 2, 3, 50, 51, 52}));
    EXPECT_EQ(a.frozenCount(), 3);
    EXPECT_EQ(a.frozenEnd(), 30);
    EXPECT_EQ(a.find(50)->pos, 30);
    EXPECT_EQ(a.indexAt(35), 50);
    // A first index inside the frozen part starts right after it.
    EXPECT_EQ(indexes(AxisLayout::build(sizeWithHidden, 100, 3, 2, 0, 50)),
              (std::vector<int>{1, 2, 3, 5, 6}));
    // A frozen hidden index still takes no room.
    const AxisLayout h = AxisLayout::build(sizeWithHidden, 100, 5, 6, 0, 60);
    EXPECT_EQ(indexes(h), (std::vector<int>{1, 2, 3, 5, 6, 8}));
    EXPECT_EQ(h.frozenEnd(), 40);
}

TEST(AxisLayout, StopsAtTheLastIndex) {
    const AxisLayout a = AxisLayout::build(sizeWithHidden, 3, 0, 1, 0, 1000);
    EXPECT_EQ(indexes(a), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a.indexAt(45), 0);
}

TEST(AxisLayout, ScrollingToShowAnIndexAndStepsOverHiddenOnes) {
    // Room for 3 indexes: showing 10 scrolls so 8, 9, 10 are shown (7 is hidden, so 6 too).
    EXPECT_EQ(AxisLayout::firstShowing(sizeWithHidden, 10, 0, 35), 8);
    EXPECT_EQ(AxisLayout::firstShowing(sizeWithHidden, 10, 0, 40), 6);
    EXPECT_EQ(AxisLayout::firstShowing(sizeWithHidden, 4, 2, 1000), 3);
    // Page breaks: 1..5 take 40 pixels (4 is hidden); one longer than the page still goes.
    EXPECT_EQ(AxisLayout::lastFitting(sizeWithHidden, 1, 100, 40), 5);
    EXPECT_EQ(AxisLayout::lastFitting(sizeWithHidden, 1, 3, 1000), 3);
    EXPECT_EQ(AxisLayout::lastFitting(sizeWithHidden, 2, 100, 5), 2);
    EXPECT_EQ(AxisLayout::nextShown(sizeWithHidden, 3, 100, 1), 5);
    EXPECT_EQ(AxisLayout::nextShown(sizeWithHidden, 8, 100, -1), 6);
    EXPECT_EQ(AxisLayout::nextShown(sizeWithHidden, 100, 100, 1), 100);
    EXPECT_EQ(AxisLayout::nextShown(sizeWithHidden, 1, 100, -1), 1);
}

TEST(SheetScale, UnitsBecomePixelsAtTheZoom) {
    const SheetScale s(96, 100, 7);
    EXPECT_EQ(s.columnPixels(10 * 256), 70);
    EXPECT_EQ(s.rowPixels(255), 17); // 255 twips = 17 px at 96 dpi
    EXPECT_EQ(s.rowPixels(0), 0);
    EXPECT_EQ(SheetScale(96, 200, 7).columnPixels(10 * 256), 140);
    EXPECT_EQ(SheetScale(96, 50, 7).rowPixels(1440), 48);
    EXPECT_DOUBLE_EQ(SheetScale(96, 150, 7).fontPixels(8), 16);
    // The zoom stays within 10..400 %, and a tiny column never vanishes.
    EXPECT_EQ(SheetScale(96, 5, 7).zoom(), 10);
    EXPECT_EQ(SheetScale(96, 1000, 7).zoom(), 400);
    EXPECT_EQ(SheetScale(96, 10, 7).columnPixels(20), 1);
}

} // namespace
