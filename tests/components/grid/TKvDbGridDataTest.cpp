// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/grid/ColumnWidths.h"
#include "components/grid/GridPrinter.h"
#include "components/grid/TKvDbGrid.h"
#include "db/DbfTable.h"
#include "db/sql/TableDataset.h"
#include "support/Error.h"
#include "support/IniFile.h"
#include "support/Paths.h"
#include "tests/testsupport/MemoryDataset.h"
#include "tests/testsupport/ScriptedDialogs.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPdfWriter>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the data grid against datasets in memory and a dBASE file on disk, from a key press through
// the cell editor and the model to the stored record. The tests read the far end, the rows or the
// file, to tell a pending change from a written one. Answers to error boxes are queued before the
// action that raises them, and events are processed where the grid puts work off. Child processes
// play a second program competing for record locks; the remaining tests cover paged loading,
// stored column widths and printing.
QString columnWidthsFile() {
    return Paths::iniPath(QStringLiteral("Sloupky.ini"));
}

MemoryDataset table(int rows) {
    // No page size is given, which makes the dataset an editable table and not a read-only result.
    return MemoryDataset(MemoryDataset::sampleFields(), MemoryDataset::sampleRows(rows));
}

// Types into the cell editor of a shown grid and presses Enter.
void typeIntoCell(TKvDbGrid& grid, int row, int column, const QString& text) {
    grid.setCurrentIndex(grid.model()->index(row, column));
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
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

    // Members are destroyed in reverse order, so the grid goes first, while its dataset and the
    // scripted dialogs still exist. The grid may still have a record to post when it lets go of
    // the dataset.
    ScriptedDialogs dialogs;
    MemoryDataset data = table(3);
    TKvDbGrid grid;
};

TEST_F(GridEditing, ATypedCellIsWrittenAndEnterMovesOn) {
    // The space between thousands is accepted: "1 234" is stored as the integer 1234.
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
    // typeIntoCell takes a QLineEdit found under the viewport, so the closed editor had to be
    // deleted first or it could be found in place of the new one.
    typeIntoCell(grid, 0, 1, QStringLiteral("12"));
    EXPECT_EQ(data.rows().at(0).at(1).toLongLong(), 12);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(GridEditing, AQueryResultSaysItIsReadOnly) {
    // Five rows with a page size of 2: a page size above zero is what makes this dataset
    // read-only.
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
    // Still one box, the one from F2: the letter is ignored without a message.
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

// Returns the whole file, so that a comparison notices a change in the header as well as in a
// record. A file that cannot be opened gives an empty array.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A shown grid over a dBASE table of two records (A, B) = (a0, b0), (a1, b1).
class GridRecordEdit : public ::testing::Test {
protected:
    void SetUp() override {
        const QString dir = TestEnvironment::freshDir(QStringLiteral("grid-edit"));
        path = QDir(dir).filePath(QStringLiteral("t.dbf"));
        DbfTable::create(path,
                         {{QStringLiteral("A"), FieldType::String, 8},
                          {QStringLiteral("B"), FieldType::String, 8}},
                         CodePage::Cp1250);
        {
            // The block closes this table before the dataset opens the same file.
            DbfTable table(path, true);
            table.appendRecord({QStringLiteral("a0"), QStringLiteral("b0")});
            table.appendRecord({QStringLiteral("a1"), QStringLiteral("b1")});
        }
        data = TableDataset::open(dir, QStringLiteral("t.dbf"));
        grid.setDataset(data.get());
        grid.show();
        // Taken after the grid has opened the table, so later differences come from editing alone.
        before = fileBytes(path);
    }

    QModelIndex cell(int row, int column) const { return grid.model()->index(row, column); }
    QString shown(int row, int column) const { return cell(row, column).data().toString(); }
    // Opens the editor on a cell with F2.
    void startEditing(int row, int column) {
        grid.setCurrentIndex(cell(row, column));
        QTest::keyClick(&grid, Qt::Key_F2);
    }
    // Replaces the text of the open editor of a cell and ends it with a key.
    void typeInto(int row, int column, const QString& text, Qt::Key end) {
        // Looks for the editor on this very cell, which also checks that the previous key moved
        // the editor where the test expects it.
        auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(cell(row, column)));
        ASSERT_NE(editor, nullptr) << "no editor on " << row << "," << column;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, end);
        QApplication::processEvents();
    }
    // Reads through a newly opened table, so it sees what has been written and not the changes
    // still held by the dataset.
    QString inFile(int row, int field) const {
        return openTableFile(path)->value(row, field).toString();
    }

    ScriptedDialogs dialogs;
    QString path;
    // Declared before the grid so that it outlives it.
    std::unique_ptr<TableDataset> data;
    TKvDbGrid grid;
    QByteArray before;
};

TEST_F(GridRecordEdit, EscDropsTheChangesOfTheWholeRecord) {
    startEditing(0, 0);
    typeInto(0, 0, QStringLiteral("x"), Qt::Key_Tab); // the editor moves on to B
    EXPECT_EQ(fileBytes(path), before) << "a cell alone is not written";
    EXPECT_EQ(shown(0, 0), QStringLiteral("x"));
    // Esc is pressed in B, yet the "x" entered earlier in A goes too: the unit that is dropped is
    // the record, not the cell.
    typeInto(0, 1, QStringLiteral("y"), Qt::Key_Escape);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(data->state(), Dataset::State::Browse);
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(shown(0, 0), QStringLiteral("a0"));
    EXPECT_EQ(shown(0, 1), QStringLiteral("b0"));
    // Esc in the grid, no editor open, drops them as well.
    grid.model()->setData(cell(1, 0), QStringLiteral("z"));
    // setData on the model bypasses the editor and leaves the record pending, the state Esc has to
    // undo with no editor open.
    grid.model()->setData(cell(1, 1), QStringLiteral("z"));
    EXPECT_EQ(shown(1, 1), QStringLiteral("z"));
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(data->state(), Dataset::State::Browse);
    EXPECT_EQ(shown(1, 1), QStringLiteral("b1"));
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(GridRecordEdit, TheRecordIsWrittenOnceWhenTheRowChangesOrOnEnter) {
    startEditing(0, 0);
    typeInto(0, 0, QStringLiteral("x"), Qt::Key_Tab);
    // Tab in the last cell goes on to the next record: the first is written, both cells.
    typeInto(0, 1, QStringLiteral("y"), Qt::Key_Tab);
    EXPECT_EQ(inFile(0, 0), QStringLiteral("x"));
    EXPECT_EQ(inFile(0, 1), QStringLiteral("y"));
    // The editor now stands on the second record, which has not been changed; the typeInto below
    // relies on it being open there.
    EXPECT_EQ(inFile(1, 0), QStringLiteral("a1"));
    // Enter posts the record it ends.
    typeInto(1, 0, QStringLiteral("w"), Qt::Key_Return);
    EXPECT_EQ(data->state(), Dataset::State::Browse);
    EXPECT_EQ(inFile(1, 0), QStringLiteral("w"));
    // Letting go of the dataset posts a record still being edited.
    grid.model()->setData(cell(1, 1), QStringLiteral("v"));
    // Shows that "v" is still pending, so the write seen below must come from setDataset(nullptr).
    EXPECT_EQ(inFile(1, 1), QStringLiteral("b1"));
    grid.setDataset(nullptr);
    EXPECT_EQ(inFile(1, 1), QStringLiteral("v"));
    EXPECT_TRUE(dialogs.shown().empty());
}

// Another program sharing the table: a child process with ordinary fcntl locks on its own
// descriptor of the file. True when it got the lock on the range at once.
bool anotherProgramLocks(const QString& path, short type, qint64 start, qint64 length) {
    // The name is encoded before the fork, leaving the child only plain system calls to make.
    const QByteArray name = QFile::encodeName(path);
    // fcntl locks belong to a process and never conflict within it, so asking from the test's own
    // process would prove nothing.
    const pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(name.constData(), O_RDWR);
        struct flock lock {};
        lock.l_type = type;
        lock.l_whence = SEEK_SET;
        lock.l_start = start;
        lock.l_len = length;
        // F_SETLK fails at once where F_SETLKW would wait. _exit skips the destructors and exit
        // handlers copied from the parent, and the end of the child releases any lock it got, so
        // one probe does not disturb the next.
        _exit(fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that could not open the file, or was killed, counts as not having got the lock.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(GridRecordEdit, TheEditedRecordIsLockedFromItsStartToItsPost) {
    // The layout is read through a temporary table that is closed before editing starts. With
    // ordinary fcntl locks, closing any descriptor of a file drops all locks the process holds on
    // it, so opening the table here during the edit could lose the lock being tested.
    const DbfLayout layout = DbfTable(path, false).layout();
    const qint64 length = layout.recordLength;
    startEditing(0, 0);
    ASSERT_TRUE(grid.isEditing());
    EXPECT_FALSE(anotherProgramLocks(path, F_WRLCK, layout.recordOffset(0), length));
    // Length 0 means up to the end of the file. Even a shared lock on that range collides with the
    // exclusive lock on the one edited record.
    EXPECT_FALSE(anotherProgramLocks(path, F_RDLCK, 0, 0)) << "a lock on the whole table waits";
    // The neighbouring record stays free: the lock covers a single record.
    EXPECT_TRUE(anotherProgramLocks(path, F_WRLCK, layout.recordOffset(1), length));
    typeInto(0, 0, QStringLiteral("x"), Qt::Key_Tab);
    // Tab moved to another cell of the same record, so the lock must still be held.
    EXPECT_FALSE(anotherProgramLocks(path, F_WRLCK, layout.recordOffset(0), length));
    typeInto(0, 1, QStringLiteral("y"), Qt::Key_Escape);
    EXPECT_TRUE(anotherProgramLocks(path, F_WRLCK, layout.recordOffset(0), length));
    startEditing(0, 1);
    typeInto(0, 1, QStringLiteral("y"), Qt::Key_Return);
    EXPECT_EQ(inFile(0, 1), QStringLiteral("y"));
    // Posting gives the lock up, just as cancelling did above.
    EXPECT_TRUE(anotherProgramLocks(path, F_WRLCK, layout.recordOffset(0), length));
}

TEST_F(GridRecordEdit, AnEditWaitsForAnotherProgramsWriteAndStartsFromIt) {
    const DbfLayout layout = DbfTable(path, false).layout();
    // Position of B in the second record: the start of the record plus the offset of the field
    // within it.
    const qint64 fieldB = layout.recordOffset(1) + layout.fields[1].offset;
    const QByteArray name = QFile::encodeName(path);
    int ready[2];
    // The child sends one byte once it holds the lock. Without that signal the edit could start
    // before the lock was taken and there would be nothing to wait for.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) { // holds record 2 for 300 ms and changes its B meanwhile
        const int fd = ::open(name.constData(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = layout.recordOffset(1);
        lock.l_len = layout.recordLength;
        fcntl(fd, F_SETLKW, &lock);
        (void)!write(ready[1], "1", 1);
        usleep(300000);
        (void)!pwrite(fd, "cizi    ", 8, fieldB);
        // The end of the process releases the lock, after the new value has been written.
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    QElapsedTimer timer;
    timer.start();
    startEditing(1, 0);
    // The bound is below the 300 ms the child sleeps because the timer starts a little after the
    // sleep does: a parent that wakes 20 ms late would measure about 280 ms.
    EXPECT_GE(timer.elapsed(), 200);
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(grid.isEditing());
    // The record is read again once the lock is obtained; the padding of the eight-byte field is
    // not shown.
    EXPECT_EQ(shown(1, 1), QStringLiteral("cizi"));
    typeInto(1, 0, QStringLiteral("x"), Qt::Key_Return);
    EXPECT_EQ(inFile(1, 0), QStringLiteral("x"));
    // Had the edit started from the values read earlier, posting the record would have put "b1"
    // back.
    EXPECT_EQ(inFile(1, 1), QStringLiteral("cizi")) << "the other program's change is kept";
}

/// A query result whose rows fail past the first page (a statement failing as it steps).
class FailingQuery : public MemoryDataset {
public:
    using MemoryDataset::MemoryDataset;
    qint64 loadMore(qint64 count) override {
        // The first 300 rows load normally; any request after that throws.
        if (loadedCount() >= 300)
            throw Error(QStringLiteral("Příkaz selhal: integer overflow"));
        return MemoryDataset::loadMore(count);
    }
};

TEST(GridFailures, AnUnreadableRecordShowsAMarkAndItsErrorOnceAndTheGridGoesOn) {
    ScriptedDialogs dialogs;
    MemoryDataset damaged(MemoryDataset::sampleFields(), MemoryDataset::sampleRows(5));
    // Rows count from zero here and records from one in the message, so row 1 is reported as "věty
    // 2".
    damaged.failAt(1);
    TKvDbGrid grid;
    grid.setDataset(&damaged);
    dialogs.answer(Dialogs::Ok);
    grid.show();
    // Each repaint asks for the damaged row again, but only the first may raise a box; a single
    // answer is queued.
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
    // Each scroll to the end invites the grid to fetch the next page, and the failure must be told
    // only the first time.
    for (int i = 0; i < 3; ++i) {
        grid.scrollToBottom();
        QApplication::processEvents();
    }
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(grid.model()->rowCount(), 300);
    // After the failure the model offers no more rows, which stops the view from asking again,
    // while the 300 rows already loaded stay.
    EXPECT_FALSE(grid.model()->canFetchMore({}));
}

TEST(GridLoading, AQueryResultIsLoadedPageByPageAsTheViewScrolls) {
    MemoryDataset query(MemoryDataset::sampleFields(), MemoryDataset::sampleRows(100000), 300);
    TKvDbGrid grid;
    grid.resize(400, 300);
    grid.setDataset(&query);
    grid.show();
    QApplication::processEvents();
    // Of 100000 rows only the first page is loaded by showing the grid.
    EXPECT_EQ(query.loadedCount(), 300);
    EXPECT_EQ(grid.model()->rowCount(), 300);
    grid.scrollToBottom();
    QApplication::processEvents();
    EXPECT_GT(grid.model()->rowCount(), 300);
    // Scrolling to the end means the end of what is loaded, so it brings further pages but stays
    // far from the whole result.
    EXPECT_LT(query.loadedCount(), 2000);
    EXPECT_EQ(grid.model()->data(grid.model()->index(299, 0)).toString(), QStringLiteral("a299"));
}

// A result whose rows past the first hundred are read by running its statement again.
class FarRowsQuery : public MemoryDataset {
public:
    using MemoryDataset::MemoryDataset;
    using MemoryDataset::value;
    // Rows below 100 are ready from the start; others become ready once a read has covered them.
    bool isAtHand(qint64 row) const override { return row < 100 || m_read.contains(row); }
    QVariant value(qint64 row, int field) override {
        if (!isAtHand(row)) {
            ++reads;
            // One read brings 50 rows: asking for row 700 makes 700 to 749 ready, so row 703 needs
            // no read of its own.
            for (qint64 r = row; r < row + 50; ++r)
                m_read.insert(r);
        }
        return MemoryDataset::value(row, field);
    }
    int reads = 0;

private:
    QSet<qint64> m_read;
};

TEST(GridLoading, RowsReadAgainAreReadAfterThePaintingAndThenShown) {
    FarRowsQuery query(MemoryDataset::sampleFields(), MemoryDataset::sampleRows(1000));
    TKvDbGrid grid;
    grid.resize(400, 300);
    grid.setDataset(&query);
    grid.show();
    QApplication::processEvents();
    QAbstractItemModel& model = *grid.model();
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // A row that is not at hand gives empty text for now, and the request is remembered until
    // events are processed.
    EXPECT_EQ(model.data(model.index(700, 0)).toString(), QString());
    EXPECT_EQ(model.data(model.index(703, 1)).toString(), QString());
    EXPECT_EQ(query.reads, 0);
    QApplication::processEvents();
    EXPECT_EQ(query.reads, 1);
    // Both requests are answered by one signal whose range runs from the lowest to the highest row
    // asked for, 700 to 703.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 700);
    EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), 703);
    EXPECT_EQ(model.data(model.index(703, 0)).toString(), QStringLiteral("a703"));

    // Scrolled far: the rows on screen come after the painting.
    grid.scrollToBottom();
    // Repainting makes the view ask for the rows on screen; the reading itself waits for the
    // events processed next.
    grid.viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(model.data(model.index(999, 0)).toString(), QStringLiteral("a999"));
}

TEST(GridWidths, AreStoredUnderTheLayoutNameAndComeBack) {
    QFile::remove(columnWidthsFile());
    MemoryDataset data = table(1);
    {
        TKvDbGrid grid;
        // The name comes before the dataset here; the second grid takes them the other way round.
        grid.setA4Save(QStringLiteral("Faktury"));
        grid.setDataset(&data);
        grid.setColumnWidth(0, 77);
        grid.setColumnWidth(2, 130);
    }
    // Opened after the first grid is gone, so widths saved as late as its destruction are in the
    // file.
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
    QFile::remove(columnWidthsFile());
    IniFile ini(QStringLiteral("Sloupky.ini"));
    ini.writeString(QStringLiteral("Rozmery tabulky >X<"), QStringLiteral("Sirka sloupku c.1"),
                    QStringLiteral("abc"));
    // A key for an eighth column, beyond the widths read and written below, to see that it
    // survives.
    ini.writeInteger(QStringLiteral("Rozmery tabulky >X<"), QStringLiteral("Sirka sloupku c.7"),
                     55);
    ColumnWidths widths(QStringLiteral("X"));
    // Columns 0 and 2 have no key and column 1 holds "abc"; all three come back as -1, meaning no
    // stored width.
    EXPECT_EQ(widths.read(3), (QList<int>{-1, -1, -1}));
    // Replaces the unreadable value of column 1 with 20 and touches only the two columns given.
    widths.write({10, 20});
    EXPECT_EQ(widths.read(2), (QList<int>{10, 20}));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Rozmery tabulky >X<"),
                              QStringLiteral("Sirka sloupku c.7"), -1),
              55);
}

TEST(GridWidths, AGridWithoutALayoutNameNeverTouchesTheFile) {
    QFile::remove(columnWidthsFile());
    MemoryDataset data = table(2);
    {
        TKvDbGrid grid;
        grid.setDataset(&data);
        grid.setColumnWidth(0, 99);
        // Letting go of the dataset after a change of width, and then destroying the grid, must
        // not create the file when there is no name.
        grid.setDataset(nullptr);
    }
    EXPECT_FALSE(QFile::exists(columnWidthsFile()));
}

TEST(GridPrinting, EveryRecordIsPrintedOnAsManyPagesAsItTakes) {
    MemoryDataset data = table(500);
    const QString pdf = TestEnvironment::freshDir(QStringLiteral("print")) + "/grid.pdf";
    QPdfWriter writer(pdf);
    writer.setResolution(300);
    const int pages =
        GridPrinter(data, {80, 60, 80}, QFont(QStringLiteral("Sans"), 10)).print(writer);
    // The bounds are wide because the rows on a page depend on the font: 500 records on 6 to 39
    // pages means roughly 13 to 83 a page.
    EXPECT_GT(pages, 5);
    EXPECT_LT(pages, 40);
    MemoryDataset empty = table(0);
    QPdfWriter second(pdf + "2");
    // A dataset without records still gives one page, not none.
    EXPECT_EQ(GridPrinter(empty, {80, 60, 80}, QFont()).print(second), 1);
}

} // namespace
