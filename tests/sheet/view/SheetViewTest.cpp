// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/view/SheetView.h"
#include "sheet/TF1Book.h"
#include "sheet/view/CellEditor.h"
#include "tests/testsupport/ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives a sheet view with simulated keys and mouse events and checks the result mostly in the
// book behind it: current cell, selection, scroll position and cell contents. A selection is read
// back as four bounds that are compared and printed as one value. Input goes to the view, which
// changes the book. Changes made directly in the book reach the scroll bar and the tabs when
// events are processed, so tests run the event loop before looking at those.
struct Range {
    int row1, col1, row2, col2;
    bool operator==(const Range&) const = default;
};

// GoogleTest uses this to show a failed comparison as 3,2:5,3 instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Range& r) {
    return os << r.row1 << "," << r.col1 << ":" << r.row2 << "," << r.col2;
}

// A view of 200 rows × 10 columns of numbers in a window of 800 × 600.
class SheetViewTest : public ::testing::Test {
protected:
    SheetViewTest() {
        {
            // The inner block ends the batch, and with it the 2000 writes, before the view is
            // shown.
            EditBatch batch(m_book.workbook());
            // Cell (r, c) holds r * 100 + c, so (5, 5) is 505; later tests rely on these values to
            // see whether a cell was changed.
            for (int r = 1; r <= 200; ++r)
                for (int c = 1; c <= 10; ++c)
                    m_book.SetCellNumber(r, c, r * 100 + c);
        }
        m_view.resize(800, 600);
        m_view.show();
    }

    // The index picks one rectangle of the selection, counted from 0.
    Range range(int index = 0) const {
        Range r{};
        m_book.GetSelectionRange(index, r.row1, r.col1, r.row2, r.col2);
        return r;
    }
    QPoint centre(int row, int col) const { return m_view.cellRect(row, col).center(); }
    void click(int row, int col, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(m_view.viewport(), Qt::LeftButton, mods, centre(row, col));
    }
    void key(int k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(&m_view, static_cast<Qt::Key>(k), mods);
    }

    ScriptedDialogs m_dialogs;
    // Has to stay above m_view, which is built from it: members are destroyed in reverse order, so
    // the view goes first.
    TF1Book m_book;
    SheetView m_view{m_book};
};

TEST_F(SheetViewTest, ArrowsPagesAndCtrlHomeEndMoveTheCurrentCell) {
    m_book.SetColumnHidden(2, true);
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    EXPECT_EQ(m_book.Row(), 2);
    EXPECT_EQ(m_book.Col(), 3); // the hidden column is stepped over
    key(Qt::Key_Left);
    EXPECT_EQ(m_book.Col(), 1);
    key(Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End goes to the last filled cell, not to the end of the sheet.
    EXPECT_EQ(std::pair(m_book.Row(), m_book.Col()), std::pair(200, 10));
    EXPECT_TRUE(m_view.frame().rows.fullyShown(200)); // scrolled into view
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(std::pair(m_book.Row(), m_book.Col()), std::pair(1, 1));
    EXPECT_EQ(m_book.TopRow(), 1);
    key(Qt::Key_PageDown);
    // At 17 pixels a row, 600 pixels hold about 35 rows, less the heading and the scroll bar, so a
    // page passes more than 20.
    EXPECT_GT(m_book.Row(), 20);
    EXPECT_TRUE(m_view.frame().rows.fullyShown(m_book.Row()));
    key(Qt::Key_PageUp);
    EXPECT_EQ(m_book.Row(), 1);
    key(Qt::Key_Up); // stays on the sheet
    EXPECT_EQ(m_book.Row(), 1);
}

TEST_F(SheetViewTest, ShiftExtendsFromTheAnchorAndSignalsTheChange) {
    QSignalSpy spy(&m_view, &SheetView::selectionChanged);
    click(3, 2);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(range(), (Range{3, 2, 5, 3}));
    EXPECT_EQ(std::pair(m_book.Row(), m_book.Col()), std::pair(3, 2)); // current stays
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(range(), (Range{3, 2, 4, 3}));
    // One signal for the click and one for each of the four Shift moves; the spy was set up before
    // the click.
    EXPECT_EQ(spy.count(), 5);
    // Extends from the same anchor, (3, 2), and replaces the range instead of adding a second one.
    click(6, 4, Qt::ShiftModifier);
    EXPECT_EQ(range(), (Range{3, 2, 6, 4}));
    EXPECT_EQ(m_book.SelectionCount(), 1);
}

TEST_F(SheetViewTest, CtrlClickAddsRectanglesAndHeadingsSelectWholeRowsAndColumns) {
    click(2, 2);
    // Press, move and release are sent one by one to make a drag; Ctrl at the press keeps the
    // first rectangle and starts another.
    QTest::mousePress(m_view.viewport(), Qt::LeftButton, Qt::ControlModifier, centre(5, 5));
    QTest::mouseMove(m_view.viewport(), centre(7, 6));
    QTest::mouseRelease(m_view.viewport(), Qt::LeftButton, Qt::ControlModifier, centre(7, 6));
    ASSERT_EQ(m_book.SelectionCount(), 2);
    EXPECT_EQ(range(0), (Range{2, 2, 2, 2}));
    EXPECT_EQ(range(1), (Range{5, 5, 7, 6}));

    const SheetFrame f = m_view.frame();
    const QRect c = m_view.cellRect(1, 3);
    // Two pixels from the top is inside the column heading, and the plain click drops both earlier
    // rectangles.
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, {}, QPoint(c.center().x(), 2));
    EXPECT_EQ(m_book.SelectionCount(), 1);
    EXPECT_EQ(range(), (Range{1, 3, m_book.MaxRow(), 3}));
    const QRect r = m_view.cellRect(4, 1);
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, {}, QPoint(2, r.center().y()));
    EXPECT_EQ(range(), (Range{4, 1, 4, m_book.MaxCol()}));
    // Shift in the row heading extends from row 4 in whole rows.
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(2, m_view.cellRect(6, 1).center().y()));
    EXPECT_EQ(range(), (Range{4, 1, 6, m_book.MaxCol()}));
    // The corner belongs to both headings and selects the whole sheet.
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(range(), (Range{1, 1, m_book.MaxRow(), m_book.MaxCol()}));
    // Confirms that the row heading is wider than the 2 pixels at which the clicks above were
    // aimed.
    EXPECT_GT(f.cols.start(), 2);
}

TEST_F(SheetViewTest, ScrollingKeepsTopRowInTheSheetAndFrozenRowsInPlace) {
    m_book.SetFixedRows(2);
    m_book.SetFixedCols(1);
    const QRect frozen = m_view.cellRect(1, 1);
    // The value of the scroll bar is the top row itself, not a pixel offset.
    m_view.verticalScrollBar()->setValue(120);
    m_view.horizontalScrollBar()->setValue(5);
    EXPECT_EQ(m_book.TopRow(), 120);
    EXPECT_EQ(m_book.LeftCol(), 5);
    EXPECT_EQ(m_view.cellRect(1, 1), frozen);
    EXPECT_EQ(m_view.cellRect(120, 5).top(), m_view.cellRect(2, 1).bottom() + 1);
    EXPECT_TRUE(m_view.cellRect(50, 5).isEmpty());
    // The model moving the view moves the scroll bar too.
    m_book.SetTopRow(150);
    QCoreApplication::processEvents(); // the view follows once the model's changes are over
    EXPECT_EQ(m_view.verticalScrollBar()->value(), 150);
    EXPECT_GE(m_view.verticalScrollBar()->maximum(), 200);
    // With two rows frozen, row 3 is the first that can scroll.
    EXPECT_EQ(m_view.verticalScrollBar()->minimum(), 3);
}

TEST_F(SheetViewTest, ScrollingPassesRunsOfHiddenRowsInOneStep) {
    for (int r = 10; r <= 150; ++r)
        m_book.SetRowHidden(r, true);
    QCoreApplication::processEvents();
    // Row 9 is the last shown row before the hidden run, so a single step has to reach 151 and not
    // 10.
    m_view.verticalScrollBar()->setValue(9);
    m_view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(m_book.TopRow(), 151);
    EXPECT_EQ(m_view.verticalScrollBar()->value(), 151);
    m_view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(m_book.TopRow(), 9);
    key(Qt::Key_Down, Qt::ControlModifier);
    key(Qt::Key_Home, Qt::ControlModifier);
    // From row 1 a page runs into the hidden rows 10 to 150 and still has to land on a shown one.
    key(Qt::Key_PageDown);
    EXPECT_FALSE(m_book.RowHidden(m_book.Row()));
}

TEST_F(SheetViewTest, TypingEditsInPlaceEnterStoresEscCancels) {
    click(3, 3);
    // The first character goes to the view, which opens the editor with it; the rest must be sent
    // to the editor.
    QTest::keyClicks(&m_view, QStringLiteral("a"));
    ASSERT_TRUE(m_view.isEditing());
    QTest::keyClicks(m_view.editor(), QStringLiteral("hoj"));
    QTest::keyClick(m_view.editor(), Qt::Key_Return);
    EXPECT_FALSE(m_view.isEditing());
    EXPECT_EQ(m_book.CellText(3, 3), QStringLiteral("ahoj"));
    EXPECT_EQ(m_book.Row(), 4); // Enter moves on

    QTest::keyClicks(&m_view, QStringLiteral("9"));
    QTest::keyClick(m_view.editor(), Qt::Key_Escape);
    EXPECT_FALSE(m_view.isEditing());
    // Row 4 still has its first number, 4 * 100 + 3, so the typed 9 was dropped.
    EXPECT_EQ(m_book.CellNumber(4, 3), 403);

    // A formula goes through the parser; one it cannot read is shown and stays for fixing.
    QTest::keyClicks(&m_view, QStringLiteral("=2*"));
    ASSERT_TRUE(m_view.isEditing());
    EXPECT_EQ(m_view.editor()->text().toStdString(), "=2*");
    // Queued before Return, because the failed formula opens a message box at once.
    m_dialogs.answer(Dialogs::Ok);
    QTest::keyClick(m_view.editor(), Qt::Key_Return);
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].caption, QStringLiteral("Chyba"));
    EXPECT_TRUE(m_view.isEditing());
    EXPECT_EQ(m_book.CellNumber(4, 3), 403);
    // The editor still holds =2*, so one more character completes =2*3 and the cell becomes 6.
    QTest::keyClicks(m_view.editor(), QStringLiteral("3"));
    QTest::keyClick(m_view.editor(), Qt::Key_Tab);
    EXPECT_EQ(m_book.CellNumber(4, 3), 6);
    EXPECT_EQ(m_book.CellFormula(4, 3), QStringLiteral("2*3"));
    EXPECT_EQ(m_book.Col(), 4);
}

TEST_F(SheetViewTest, LeavingTheEditForAnotherControlStoresIt) {
    QWidget window;
    QLineEdit other(&window);
    m_view.setParent(&window);
    window.show();
    // Focus only moves between widgets of an active window, and the focus change is what ends the
    // edit here.
    QApplication::setActiveWindow(&window);
    click(2, 2);
    QTest::keyClicks(&m_view, QStringLiteral("x"));
    ASSERT_TRUE(m_view.isEditing());
    QTest::keyClicks(m_view.editor(), QStringLiteral("yz"));
    other.setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(m_view.isEditing());
    EXPECT_EQ(m_book.CellText(2, 2), QStringLiteral("xyz"));
    EXPECT_TRUE(other.hasFocus());
    // The view is a member of the fixture. Left in the window, it would be deleted as a child when
    // the local window is destroyed, and then a second time with the fixture.
    m_view.setParent(nullptr);
}

TEST_F(SheetViewTest, ProtectionRefusesLockedCellsAndAllowsUnlockedOnes) {
    m_book.SetEnableProtection(true);
    click(2, 2);
    QTest::keyClicks(&m_view, QStringLiteral("x"));
    EXPECT_FALSE(m_view.isEditing());
    key(Qt::Key_Delete);
    // Nothing was unlocked before, so cells are locked from the start and Delete leaves 2 * 100 +
    // 2 in place.
    EXPECT_EQ(m_book.CellNumber(2, 2), 202);
    QTest::mouseDClick(m_view.viewport(), Qt::LeftButton, {}, centre(2, 2));
    EXPECT_FALSE(m_view.isEditing());

    // Works on the selection, which is still cell (2, 2); protection itself stays on.
    m_book.SetSelectionLocked(false, false);
    QTest::keyClicks(&m_view, QStringLiteral("7"));
    ASSERT_TRUE(m_view.isEditing());
    QTest::keyClick(m_view.editor(), Qt::Key_Return);
    EXPECT_EQ(m_book.CellNumber(2, 2), 7);
    // Double click opens the cell's own contents for editing.
    m_book.SetEnableProtection(false);
    QTest::mouseDClick(m_view.viewport(), Qt::LeftButton, {}, centre(5, 5));
    ASSERT_TRUE(m_view.isEditing());
    EXPECT_EQ(m_view.editor()->text(), QStringLiteral("505"));
    m_view.cancelEditing();
}

TEST_F(SheetViewTest, TabsShowTheSheetsAndSwitchThem) {
    EXPECT_FALSE(m_view.tabBar()->isVisibleTo(&m_view));
    m_book.InsertSheets(2, 1);
    m_book.SetShowTabs(1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_view.tabBar()->isVisibleTo(&m_view));
    ASSERT_EQ(m_view.tabBar()->count(), 2);
    // Tabs count from 0 and sheets from 1, so tab 1 is sheet 2.
    EXPECT_EQ(m_view.tabBar()->tabText(1), m_book.SheetName(2));
    const QRect tab = m_view.tabBar()->tabRect(1);
    QTest::mouseClick(m_view.tabBar(), Qt::LeftButton, {}, tab.center());
    EXPECT_EQ(m_book.Sheet(), 2);
    key(Qt::Key_PageDown, Qt::ControlModifier); // no sheet after the last
    EXPECT_EQ(m_book.Sheet(), 2);
    key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(m_book.Sheet(), 1);
    // The key changed the sheet in the book; the tab bar is checked after pending events have run.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_view.tabBar()->currentIndex(), 0);
}

} // namespace
