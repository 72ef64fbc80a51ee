// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/grid/ColumnWidths.h"
#include "components/grid/GridPrinter.h"
#include "components/grid/TKvDbGrid.h"
#include "support/Error.h"
#include "support/IniFile.h"
#include "support/Paths.h"
#include "tests/testsupport/MemoryDataset.h"
#include "tests/testsupport/ScriptedDialogs.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPdfWriter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString sloupky() {
    return Paths::iniPath(QStringLiteral("Sloupky.ini"));
}

MemoryDataset table(int rows) {
    return MemoryDataset(MemoryDataset::sampleFields(), MemoryDataset::sampleRows(rows));
}

// Types into the cell editor of a shown grid and presses Enter.
void typeIntoCell(TKvDbGrid& grid, int row, int column, const QString& text) {
    grid.setCurrentIndex(grid.model()->index(row, column));
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

// A shown grid over a table of three records.
class GridEditing : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setDataset(&data);
        grid.show();
    }

    ScriptedDialogs dialogs;
    MemoryDataset data = table(3);
    TKvDbGrid grid;
};

TEST_F(GridEditing, ATypedCellIsWrittenAndEnterMovesOn) {
    typeIntoCell(grid, 1, 1, QStringLiteral("1 234"));
    EXPECT_EQ(data.rows().at(1).at(1).toLongLong(), 1234);
    EXPECT_EQ(data.state(), Dataset::State::Browse);
    EXPECT_EQ(grid.currentIndex().column(), 2);
}

TEST_F(GridEditing, AValueTheFieldCannotHoldIsRefusedAndTheRecordKept) {
    dialogs.answer(Dialogs::Ok);
    typeIntoCell(grid, 0, 1, QStringLiteral("dvanact"));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Chyba"));
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("dvanact")));
    EXPECT_EQ(data.rows().at(0).at(1).toLongLong(), 0);
    EXPECT_EQ(grid.currentIndex().column(), 1); // the move is not made after a failed write

    // The refusal leaves the grid able to write: the next value typed is taken.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed editor
    typeIntoCell(grid, 0, 1, QStringLiteral("12"));
    EXPECT_EQ(data.rows().at(0).at(1).toLongLong(), 12);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(GridEditing, AQueryResultSaysItIsReadOnly) {
    MemoryDataset query(MemoryDataset::sampleFields(), MemoryDataset::sampleRows(5), 2);
    grid.setDataset(&query);
    grid.setCurrentIndex(grid.model()->index(0, 0));
    dialogs.answer(Dialogs::Ok);
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_FALSE(grid.isEditing());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Výsledek dotazu je jen pro čtení, nelze jej měnit."));
    // Typing a letter does not start an edit of a query result at all.
    QTest::keyClick(&grid, Qt::Key_X);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

/// A query result whose rows fail past the first page (a statement failing as it steps).
class FailingQuery : public MemoryDataset {
public:
    using MemoryDataset::MemoryDataset;
    qint64 loadMore(qint64 count) override {
        if (loadedCount() >= 300)
            throw Error(QStringLiteral("Příkaz selhal: integer overflow"));
        return MemoryDataset::loadMore(count);
    }
};

TEST(GridFailures, AnUnreadableRecordShowsAMarkAndItsErrorOnceAndTheGridGoesOn) {
    ScriptedDialogs dialogs;
    MemoryDataset damaged(MemoryDataset::sampleFields(), MemoryDataset::sampleRows(5));
    damaged.failAt(1);
    TKvDbGrid grid;
    grid.setDataset(&damaged);
    dialogs.answer(Dialogs::Ok);
    grid.show();
    for (int i = 0; i < 3; ++i) {
        grid.viewport()->repaint();
        QApplication::processEvents();
    }
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Chyba čtení věty 2"));
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 0)).toString(), QStringLiteral("#CHYBA"));
    EXPECT_EQ(grid.model()->data(grid.model()->index(2, 0)).toString(), QStringLiteral("a2"));
}

TEST(GridFailures, AQueryFailingPastItsFirstPageKeepsItsRowsAndIsToldOnce) {
    ScriptedDialogs dialogs;
    FailingQuery query(MemoryDataset::sampleFields(), MemoryDataset::sampleRows(1000), 300);
    TKvDbGrid grid;
    grid.resize(400, 300);
    grid.setDataset(&query);
    grid.show();
    QApplication::processEvents();
    dialogs.answer(Dialogs::Ok);
    for (int i = 0; i < 3; ++i) {
        grid.scrollToBottom();
        QApplication::processEvents();
    }
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(grid.model()->rowCount(), 300);
    EXPECT_FALSE(grid.model()->canFetchMore({}));
}

TEST(GridLoading, AQueryResultIsLoadedPageByPageAsTheViewScrolls) {
    MemoryDataset query(MemoryDataset::sampleFields(), MemoryDataset::sampleRows(100000), 300);
    TKvDbGrid grid;
    grid.resize(400, 300);
    grid.setDataset(&query);
    grid.show();
    QApplication::processEvents();
    EXPECT_EQ(query.loadedCount(), 300);
    EXPECT_EQ(grid.model()->rowCount(), 300);
    grid.scrollToBottom();
    QApplication::processEvents();
    EXPECT_GT(grid.model()->rowCount(), 300);
    EXPECT_LT(query.loadedCount(), 2000);
    EXPECT_EQ(grid.model()->data(grid.model()->index(299, 0)).toString(), QStringLiteral("a299"));
}

TEST(GridWidths, AreStoredUnderTheLayoutNameAndComeBack) {
    QFile::remove(sloupky());
    MemoryDataset data = table(1);
    {
        TKvDbGrid grid;
        grid.setA4Save(QStringLiteral("Faktury"));
        grid.setDataset(&data);
        grid.setColumnWidth(0, 77);
        grid.setColumnWidth(2, 130);
    }
    const IniFile ini(QStringLiteral("Sloupky.ini"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Rozmery tabulky >Faktury<"),
                              QStringLiteral("Sirka sloupku c.0"), -1),
              77);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Rozmery tabulky >Faktury<"),
                              QStringLiteral("Sirka sloupku c.2"), -1),
              130);
    TKvDbGrid again;
    again.setDataset(&data);
    again.setA4Save(QStringLiteral("Faktury")); // either order applies them
    EXPECT_EQ(again.columnWidth(0), 77);
    EXPECT_EQ(again.columnWidth(2), 130);
}

TEST(GridWidths, MissingOrBadValuesLeaveTheWidthAndExtraKeysStay) {
    QFile::remove(sloupky());
    IniFile ini(QStringLiteral("Sloupky.ini"));
    ini.writeString(QStringLiteral("Rozmery tabulky >X<"), QStringLiteral("Sirka sloupku c.1"),
                    QStringLiteral("abc"));
    ini.writeInteger(QStringLiteral("Rozmery tabulky >X<"), QStringLiteral("Sirka sloupku c.7"),
                     55);
    ColumnWidths widths(QStringLiteral("X"));
    EXPECT_EQ(widths.read(3), (QList<int>{-1, -1, -1}));
    widths.write({10, 20});
    EXPECT_EQ(widths.read(2), (QList<int>{10, 20}));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Rozmery tabulky >X<"),
                              QStringLiteral("Sirka sloupku c.7"), -1),
              55);
}

TEST(GridWidths, AGridWithoutALayoutNameNeverTouchesTheFile) {
    QFile::remove(sloupky());
    MemoryDataset data = table(2);
    {
        TKvDbGrid grid;
        grid.setDataset(&data);
        grid.setColumnWidth(0, 99);
        grid.setDataset(nullptr);
    }
    EXPECT_FALSE(QFile::exists(sloupky()));
}

TEST(GridPrinting, EveryRecordIsPrintedOnAsManyPagesAsItTakes) {
    MemoryDataset data = table(500);
    const QString pdf = TestEnvironment::freshDir(QStringLiteral("print")) + "/grid.pdf";
    QPdfWriter writer(pdf);
    writer.setResolution(300);
    const int pages =
        GridPrinter(data, {80, 60, 80}, QFont(QStringLiteral("Sans"), 10)).print(writer);
    EXPECT_GT(pages, 5);
    EXPECT_LT(pages, 40);
    MemoryDataset empty = table(0);
    QPdfWriter second(pdf + "2");
    EXPECT_EQ(GridPrinter(empty, {80, 60, 80}, QFont()).print(second), 1);
}

} // namespace
