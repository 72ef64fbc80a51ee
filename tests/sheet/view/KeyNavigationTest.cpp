// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/view/KeyNavigation.h"

#include <gtest/gtest.h>

namespace {

// Column 2 and rows 5..6 hidden; the used area ends at row 50, column 8.
int rowSize(int r) {
    // Size 0 is what marks a row as hidden; navigation learns it only through this function.
    return r == 5 || r == 6 ? 0 : 17;
}
int colSize(int c) {
    return c == 2 ? 0 : 64;
}

TEST(KeyNavigation, KeysStepOverHiddenRowsAndColumnsAndStayOnTheSheet) {
    const KeyNavigation nav(rowSize, colSize, {1000, 100, 50, 8});
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        KeyNavigation::Cell from, to;
    };
    const Case cases[] = {
        {Qt::Key_Right, {}, {1, 1}, {1, 3}},
        {Qt::Key_Left, {}, {1, 3}, {1, 1}},
        {Qt::Key_Left, {}, {1, 1}, {1, 1}},
        {Qt::Key_Down, {}, {4, 1}, {7, 1}},
        {Qt::Key_Up, {}, {7, 1}, {4, 1}},
        {Qt::Key_Down, {}, {1000, 1}, {1000, 1}},
        {Qt::Key_Tab, {}, {3, 1}, {3, 3}},
        {Qt::Key_Backtab, Qt::ShiftModifier, {3, 3}, {3, 1}},
        {Qt::Key_Return, {}, {4, 3}, {7, 3}},
        {Qt::Key_Return, Qt::ShiftModifier, {7, 3}, {4, 3}},
        {Qt::Key_PageDown, {}, {1, 4}, {13, 4}}, // ten shown rows on
        {Qt::Key_PageUp, {}, {13, 4}, {1, 4}},
        {Qt::Key_Home, {}, {9, 9}, {9, 1}},
        {Qt::Key_End, {}, {9, 1}, {9, 8}},
        {Qt::Key_Home, Qt::ControlModifier, {9, 9}, {1, 1}},
        {Qt::Key_End, Qt::ControlModifier, {1, 1}, {50, 8}},
        {Qt::Key_Down, Qt::ControlModifier, {3, 3}, {50, 3}},
        {Qt::Key_Right, Qt::ControlModifier, {3, 3}, {3, 8}},
    };
    for (const Case& c : cases) {
        // The last argument is how many shown rows a page moves: from row 1 the ten are 2, 3, 4
        // and 7 to 13, so Page Down lands on 13.
        const auto to = nav.move(c.key, c.mods, c.from, 10);
        // A move that cannot go further still gives a cell, as Left from column 1 does; the
        // assertion also guards the dereferences below.
        ASSERT_TRUE(to) << c.key;
        EXPECT_EQ(to->row, c.to.row) << c.key << " from " << c.from.row << "," << c.from.col;
        EXPECT_EQ(to->col, c.to.col) << c.key << " from " << c.from.row << "," << c.from.col;
    }
    // A key that does not navigate gives no cell at all, which tells it apart from a move that
    // stays in place.
    EXPECT_FALSE(nav.move(Qt::Key_A, {}, {1, 1}, 10));
}

} // namespace
