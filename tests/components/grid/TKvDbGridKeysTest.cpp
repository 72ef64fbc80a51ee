// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/grid/TKvDbGrid.h"
#include "tests/testsupport/MemoryDataset.h"
#include "tests/testsupport/ScriptedDialogs.h"

#include <QAbstractItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Sends synthetic key and mouse events to a grid widget and checks the current cell, the dataset's
// row and state, and the questions the grid asked. A test calls open to build an in-memory dataset
// and attach it, then at to place the cursor, then sends the keys. The position is held twice, as
// the dataset's current record and as the view's current index, so the navigation tests compare
// both. An answer to a dialog must be queued before the key that raises it.
class GridKeys : public ::testing::Test {
protected:
    void open(int rows) {
        data = std::make_unique<MemoryDataset>(MemoryDataset::sampleFields(),
                                               MemoryDataset::sampleRows(rows));
        grid.setDataset(data.get());
    }
    void at(int row, int column) {
        // selectColumn takes no row, so the record has to be chosen in the dataset first.
        data->moveTo(row);
        grid.selectColumn(column);
    }
    int column() const { return grid.currentIndex().column(); }
    int row() const { return grid.currentIndex().row(); }

    // Declared before the grid, so it is built first and destroyed last and the scripted answers
    // are in place for the grid's whole life.
    ScriptedDialogs dialogs;
    TKvDbGrid grid;
    std::unique_ptr<MemoryDataset> data;
};

// Values are read by name through Qt's property system. An unregistered name gives an invalid
// QVariant, which converts to false, so the expectations of true also prove that the property
// exists.
TEST(GridDefaults, PublishedPropertiesStartAsDocumented) {
    TKvDbGrid grid;
    EXPECT_EQ(grid.property("PopisTabulky").toString(), QString());
    EXPECT_TRUE(grid.property("PosEnteru").toBool());
    EXPECT_EQ(grid.property("PrSloupek").toInt(), 0);
    EXPECT_TRUE(grid.property("F5Maze").toBool());
    EXPECT_FALSE(grid.property("PridZaz").toBool());
    EXPECT_FALSE(grid.property("VertikPoh").toBool());
    EXPECT_EQ(grid.property("A4Save").toString(), QString());
    EXPECT_TRUE(grid.property("AltE").toBool());
    EXPECT_TRUE(grid.property("VlastniTisk").toBool());
    EXPECT_EQ(grid.property("NazevSestavy").toString(), QString());
}

// The sample has columns 0 to 2. From record 0, column 1, the first Enter reaches column 2; the
// second finds no cell to the right and goes to record 1 at column 0, the default PrSloupek.
TEST_F(GridKeys, EnterWalksTheCellsAndWrapsToTheNextRecord) {
    open(3);
    at(0, 1);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(column(), 2);
    QTest::keyClick(&grid, Qt::Key_Enter); // the keypad's Enter too
    EXPECT_EQ(data->currentRow(), 1);
    EXPECT_EQ(row(), 1);
    EXPECT_EQ(column(), 0);
}

TEST_F(GridKeys, EnterInTheLastCellWrapsToPrSloupekAndStaysOnTheLastRecord) {
    open(3);
    grid.setPrSloupek(1);
    at(2, 2);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(data->currentRow(), 2);
    EXPECT_EQ(column(), 1);
    // An unchanged count and the Browse state prove that running past the end appended nothing, as
    // PridZaz is off by default.
    EXPECT_EQ(data->recordCount(), 3);
    EXPECT_EQ(data->state(), Dataset::State::Browse);
}

TEST_F(GridKeys, PridZazAppendsARecordAfterTheLastCell) {
    open(2);
    grid.setPridZaz(true);
    grid.setPrSloupek(1);
    at(1, 2);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(data->state(), Dataset::State::Insert);
    // The model already shows the unposted record: two stored rows plus the new one, whose index
    // is therefore 2.
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(row(), 2);
    EXPECT_EQ(column(), 1);
    // Typing into the new row and pressing Enter on its last cell posts it.
    grid.model()->setData(grid.model()->index(2, 0), QStringLiteral("nový"));
    // With PridZaz still on, Enter in the last cell would append again, as the first Enter did,
    // and the dataset would not end in Browse.
    grid.setPridZaz(false);
    // Only the column is changed here; calling at would also move the dataset, which has to stay
    // on the new record.
    grid.selectColumn(2);
    QTest::keyClick(&grid, Qt::Key_Return);
    ASSERT_EQ(data->recordCount(), 3);
    EXPECT_EQ(data->rows().at(2).at(0).toString(), QStringLiteral("nový"));
    EXPECT_EQ(data->state(), Dataset::State::Browse);
}

TEST_F(GridKeys, EscapeDropsANewRecordAndLettingGoPostsOne) {
    open(2);
    grid.setPridZaz(true);
    at(1, 2);
    QTest::keyClick(&grid, Qt::Key_Return);
    ASSERT_EQ(grid.model()->rowCount(), 3);
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(data->state(), Dataset::State::Browse);
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(data->recordCount(), 2);

    at(1, 2);
    QTest::keyClick(&grid, Qt::Key_Return);
    grid.model()->setData(grid.model()->index(2, 0), QStringLiteral("poslední"));
    // Detaching must post the pending record. The fixture still owns the dataset, so its rows can
    // be read afterwards.
    grid.setDataset(nullptr);
    ASSERT_EQ(data->recordCount(), 3);
    EXPECT_EQ(data->rows().at(2).at(0).toString(), QStringLiteral("poslední"));
}

TEST_F(GridKeys, ShiftEnterInTheFirstCellGoesToTheLastCellOfThePreviousRecord) {
    open(3);
    at(1, 0);
    QTest::keyClick(&grid, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(data->currentRow(), 0);
    EXPECT_EQ(row(), 0);
    EXPECT_EQ(column(), 2);
    QTest::keyClick(&grid, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(column(), 1);
}

// Column 2 is the last one, yet Enter does not wrap. The records go 0, 1, 2 and then back to 1
// with Shift.
TEST_F(GridKeys, VertikPohKeepsTheColumnAndMovesByRecords) {
    open(3);
    grid.setVertikPoh(true);
    at(0, 2);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(data->currentRow(), 1);
    EXPECT_EQ(column(), 2);
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::keyClick(&grid, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(data->currentRow(), 1);
    EXPECT_EQ(row(), 1);
    EXPECT_EQ(column(), 2);
}

TEST_F(GridKeys, PosEnteruOffLeavesEnterToTheView) {
    open(3);
    grid.setPosEnteru(false);
    at(0, 0);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(column(), 0);
    EXPECT_EQ(data->currentRow(), 0);
}

TEST_F(GridKeys, F5DeletesAfterYesAndKeepsTheRecordAfterNo) {
    open(3);
    at(1, 0);
    dialogs.answer(Dialogs::No);
    QTest::keyClick(&grid, Qt::Key_F5);
    EXPECT_EQ(data->recordCount(), 3);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Opravdu chcete smazat aktuální řádek?"));

    // The same record is still current after No, so Ctrl+Delete removes record 1 and the former
    // record 2, holding a2, moves up to index 1.
    dialogs.answer(Dialogs::Yes);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(data->recordCount(), 2);
    EXPECT_EQ(data->rows().at(1).at(0).toString(), QStringLiteral("a2"));
    EXPECT_EQ(grid.model()->rowCount(), 2);
}

TEST_F(GridKeys, F5OnAnEmptyDatasetAsksNothing) {
    open(0);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    // Not consumed by the grid's keys: the view gets it (and ignores it).
    QCoreApplication::sendEvent(&grid, &press);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(GridKeys, F5MazeOffNeverDeletes) {
    open(2);
    grid.setF5Maze(false);
    QTest::keyClick(&grid, Qt::Key_F5);
    EXPECT_EQ(data->recordCount(), 2);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(GridKeys, CtrlF12AsksAboutPrintingAndNoPrintsNothing) {
    open(2);
    dialogs.answer(Dialogs::No);
    QTest::keyClick(&grid, Qt::Key_F12, Qt::ControlModifier);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const auto& box = dialogs.shown()[0];
    EXPECT_EQ(box.caption, QStringLiteral("Tisk"));
    EXPECT_EQ(box.text, QStringLiteral("Přejete si vytisknout aktuálně zobrazovanou tabulku?"));
    EXPECT_EQ(box.buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(box.icon, Dialogs::Icon::Question);
}

TEST_F(GridKeys, CtrlF12YesOpensThePrintDialog) {
    open(2);
    dialogs.answer(Dialogs::Yes);
    // The print dialog gets its own scripted reply. Rejected closes it as a cancel would, after
    // the question was answered with Yes.
    dialogs.answerDialog([](QDialog&) { return int(QDialog::Rejected); });
    QTest::keyClick(&grid, Qt::Key_F12, Qt::ControlModifier);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].kind, ScriptedDialogs::Shown::Dialog);
}

TEST_F(GridKeys, AltEOpensTheCellEditorOfATable) {
    open(2);
    grid.show();
    at(0, 0);
    QTest::keyClick(&grid, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(grid.isEditing());
}

TEST_F(GridKeys, RightDoubleClickIsSwallowed) {
    open(2);
    grid.show();
    const QPoint cell = grid.visualRect(grid.model()->index(0, 0)).center();
    // Item views get mouse events through their viewport, and visualRect gives viewport
    // coordinates, so the click is sent there.
    QTest::mouseDClick(grid.viewport(), Qt::RightButton, Qt::NoModifier, cell);
    EXPECT_FALSE(grid.isEditing());
}

} // namespace
