// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "app/ProgramRun.h"
#include "app/StatementProgress.h"
#include "components/grid/TKvDbGrid.h"
#include "components/query/TKvQuery.h"
#include "db/DbfTable.h"
#include "db/sql/Dataset.h"
#include "db/sql/QueryDataset.h"
#include "support/Paths.h"
#include "tests/testsupport/ScriptedDialogs.h"
#include "tests/testsupport/TestEnvironment.h"
#include "tests/testsupport/TestFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Drives the viewer's main window through its controls and click handlers and checks what the user
// would see: the labels, the console text and its history, the grid and the message boxes. The
// fixture first prepares a directory with one good table and one file that is no table, and then
// creates the window in it. Box answers are queued in the scripted dialogs before the action that
// raises the box, and the texts shown collect there for checking. The slow statements are stopped
// by events queued beforehand, because the click handler returns only when its statement has
// ended.
const QString CR(QChar(13));
const QString TryElsewhere = QStringLiteral(
    "Zkuste soubor otevřít v nějakém komerčním nástroji, např. MS EXCEL a opět uložit ve "
    "stejném formátu, ale pod jimým zázvem");

// Record i gets the price 10.5 * i, so three rows cost 0, 10.5 and 21. The tests count on this:
// "CENA > 5" finds two of the three records and "CENA = 0" only the first.
void makeTable(const QString& path, int rows) {
    FieldDef name{QStringLiteral("NAZEV"), FieldType::String, 20};
    FieldDef price{QStringLiteral("CENA"), FieldType::Float, 10, 2};
    DbfTable::create(path, {name, price}, CodePage::Cp1250);
    // The file just created has no records yet. It is opened with true because records are
    // appended; the later checks that only read leave the argument out.
    const auto table = openTableFile(path, true);
    for (int i = 0; i < rows; ++i)
        table->appendRecord({QStringLiteral("Žluťoučký kůň %1").arg(i), 10.5 * i});
}

// gtest builds a new fixture object for each test, so the boxes recorded and the window of one
// test never reach the next. What lies on disk and the current directory do outlast a test, which
// is why SetUp resets them.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings left by an earlier test would otherwise be there when the window starts. It has
        // to happen before the window is created.
        QFile::remove(Paths::iniPath(QStringLiteral("tek_dbf.ini")));
        dir = TestEnvironment::freshDir(QStringLiteral("tables"));
        makeTable(dir + "/zbozi.dbf", 3);
        QFile bad(dir + "/vadny.dbf");
        // A failed ASSERT here makes gtest skip the test body but still call TearDown, where
        // resetting the empty window pointer does no harm.
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("this is no table at all");
        bad.close();
        // Must come before the window is created: the browser starts in the current directory, and
        // the first test checks just that.
        QDir::setCurrent(dir);
        window = std::make_unique<TMain_DBF>();
        window->show();
    }
    // The window goes while the scripted dialogs still exist, so a box raised by its destruction
    // is still answered by them.
    void TearDown() override { window.reset(); }

    // Finds a control by its object name. The ASSERT macros need a function returning void, so a
    // missing control or one of another type is recorded as a failure and null is returned.
    template <typename T> T* control(const char* name) {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* label) { return control<QLabel>(label)->text(); }
    // One combo box serves two purposes: its edit text is the statement to run and its item list
    // is the history.
    QComboBox* console() { return control<QComboBox>("edit1"); }
    QStringList history() {
        QStringList items;
        for (int i = 0; i < console()->count(); ++i)
            items.append(console()->itemText(i));
        return items;
    }
    // Selects the file and calls the double-click handler directly, without mouse events. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    void doubleClickFile(const QString& name) {
        auto* files = control<QListWidget>("FileListBox1");
        const auto found = files->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << qPrintable(name);
        files->setCurrentItem(found.first());
        window->FileListBox1DblClick();
    }
    // Does what typing a statement and pressing "Open" would do. It returns when the statement has
    // ended, failed or been stopped, so the results can be checked at once.
    void run(const QString& statement) {
        console()->setEditText(statement);
        window->Button1Click();
    }
    // Null means that the grid shows nothing, which is how the tests recognise a refused table or
    // a failed statement.
    Dataset* shown() { return control<TKvDbGrid>("KvDbGrid1")->dataset(); }

    // Declared before the window, so it is destroyed after it even without TearDown.
    ScriptedDialogs dialogs;
    QString dir;
    std::unique_ptr<TMain_DBF> window;
};

TEST_F(MainWindow, StartsWithItsControlsAndTheTablesOfTheCurrentDirectory) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tekův DB a DBF Prohlížeč :-)"));
    // Looked up as plain QObject, since the names belong to objects of many different classes.
    for (const char* name :
         {"GroupBox1", "Label3D1", "DriveComboBox1", "FilterComboBox1", "Label4", "Label5",
          "DirectoryListBox1", "FileListBox1", "edit1", "Label1", "Label3", "Label2",
          "SpeedButton1", "BitBtn1", "Button1", "Button2", "Button3", "KvDbGrid1", "PopupMenu1"})
        EXPECT_NE(window->findChild<QObject*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(text("Label3D1"), QStringLiteral("Datoskop  ver. 1.21"));
    EXPECT_EQ(text("Label1"), QStringLiteral("<---  Dvakrát klikni na vybraný soubor"));
    EXPECT_EQ(text("Label5"), QStringLiteral("0"));
    // The statement offered at the start is unfinished and ends with a space, ready for the rest
    // to be typed.
    EXPECT_EQ(console()->currentText(), QStringLiteral("select * "));
    EXPECT_FALSE(control<QPushButton>("Button3")->isEnabled());
    // Button2 executes statements and stays hidden until Label3D1 is double-clicked.
    EXPECT_FALSE(control<QPushButton>("Button2")->isVisible());
    EXPECT_EQ(window->browserDirectory(), dir);
    auto* files = control<QListWidget>("FileListBox1");
    // Both files are listed, the unreadable one too: the list does not check contents. Sorted by
    // name, vadny.dbf comes before zbozi.dbf.
    ASSERT_EQ(files->count(), 2);
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("vadny.dbf"));
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(MainWindow, DoubleClickedTableIsShownWithItsCountSizeAndStatement) {
    doubleClickFile(QStringLiteral("zbozi.dbf"));
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->recordCount(), 3);
    // Record and field numbers start at 0, so this is the NAZEV of the third and last record.
    EXPECT_EQ(shown()->text(2, 0), QStringLiteral("Žluťoučký kůň 2"));
    EXPECT_EQ(text("Label5"), QStringLiteral("3"));
    EXPECT_EQ(text("Label2"), QString::number(QFileInfo(dir + "/zbozi.dbf").size()));
    EXPECT_EQ(console()->currentText(), QStringLiteral("select * from zbozi.dbf"));
    // A double-click sets the directory without a trailing slash, whereas the file dialog leaves
    // one at the end, as a later test expects.
    EXPECT_EQ(window->aktAdresar(), dir);
    EXPECT_TRUE(dialogs.shown().empty());
}

// `datoskop DIR` and `datoskop TABLE`: the window starts there, a table opens as a
// double-click opens it, a bad argument gets the open-error box and the window goes on.
TEST_F(MainWindow, StartsInTheDirectoryOrWithTheTableItWasGiven) {
    const QString other = TestEnvironment::freshDir(QStringLiteral("jinde"));
    makeTable(other + "/sklad.dbf", 2);
    // A directory only moves the browser; no table is opened.
    window->startIn(other);
    EXPECT_EQ(window->browserDirectory(), other);
    EXPECT_EQ(shown(), nullptr);

    // The window still browses the other directory here, so the path has to move the browser back
    // as well as open the table.
    window->startIn(dir + "/zbozi.dbf");
    EXPECT_EQ(window->browserDirectory(), dir);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(text("Label5"), QStringLiteral("3"));
    EXPECT_EQ(console()->currentText(), QStringLiteral("select * from zbozi.dbf"));
    EXPECT_EQ(control<QListWidget>("FileListBox1")->currentItem()->text(),
              QStringLiteral("zbozi.dbf"));

    QDir::setCurrent(other); // a name relative to where the program was started
    window->startIn(QStringLiteral("sklad.dbf"));
    EXPECT_EQ(window->browserDirectory(), other);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->recordCount(), 2);
    EXPECT_TRUE(dialogs.shown().empty());

    // The first path does not exist and the second is a file that is no table. One answer is
    // queued for each, and both end with an empty grid even though a table was shown before the
    // loop.
    for (const QString& bad : {other + "/chybi.dbf", dir + "/vadny.dbf"}) {
        dialogs.answer(Dialogs::Ok);
        window->startIn(bad);
        EXPECT_EQ(shown(), nullptr);
    }
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(
        dialogs.shown()[0].text.startsWith(QStringLiteral("Soubor chybi.dbf nelze otevřít")));
    EXPECT_TRUE(
        dialogs.shown()[1].text.startsWith(QStringLiteral("Soubor vadny.dbf nelze otevřít")));
}

TEST_F(MainWindow, ATableThatWillNotOpenIsReportedAndNothingIsShown) {
    doubleClickFile(QStringLiteral("zbozi.dbf"));
    // Kept from the table that opens, to be compared after the other one is refused.
    const QString size = text("Label2");
    dialogs.answer(Dialogs::Ok);
    doubleClickFile(QStringLiteral("vadny.dbf"));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const auto& box = dialogs.shown()[0];
    EXPECT_EQ(box.caption, QStringLiteral("Chyba"));
    EXPECT_EQ(box.icon, Dialogs::Icon::Error);
    EXPECT_TRUE(box.text.startsWith(
        QStringLiteral("Soubor vadny.dbf nelze otevřít,pravděpodobně nemá správný formát pro "
                       "použití s BDE.") +
        CR + TryElsewhere + CR))
        << qPrintable(box.text);
    // The fixed wording checked above is 69 characters longer than the two strings added here: 67
    // after the file name and two carriage returns. Being more than 70 longer means that at least
    // two more characters follow the last carriage return.
    EXPECT_GT(box.text.size(), (QStringLiteral("Soubor vadny.dbf") + TryElsewhere).size() + 70);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(text("Label2"), size); // the size of the table that did open before
    // The console names the refused table, although the size label still belongs to the earlier
    // one.
    EXPECT_EQ(console()->currentText(), QStringLiteral("select * from vadny.dbf"));
}

TEST_F(MainWindow, OpenAddsAStatementOnceAndExecEveryTime) {
    doubleClickFile(QStringLiteral("zbozi.dbf"));
    // Matches the prices 10.5 and 21 but not 0, hence the count of 2 below.
    const QString select = QStringLiteral("select NAZEV from zbozi.dbf where CENA > 5");
    run(select);
    run(select);
    EXPECT_EQ(history(), QStringList{select});
    ASSERT_NE(shown(), nullptr);
    // The result of a query cannot be edited in the grid, unlike a table opened by double-click.
    EXPECT_TRUE(shown()->isReadOnly());
    EXPECT_EQ(text("Label5"), QStringLiteral("2"));
    EXPECT_TRUE(control<QPushButton>("Button3")->isEnabled());

    // Double-clicking this label is what brings up the hidden Button2.
    window->Label3D1DblClick();
    EXPECT_TRUE(control<QPushButton>("Button2")->isVisible());
    // The first run changes the one record priced 0 to 1, so the second finds nothing to change.
    // It is still added to the history again.
    const QString update = QStringLiteral("update zbozi.dbf set CENA = 1 where CENA = 0");
    console()->setEditText(update);
    window->Button2Click();
    window->Button2Click();
    EXPECT_EQ(history(), (QStringList{select, update, update}));
    EXPECT_EQ(text("Label5"), QStringLiteral("2")); // Exec leaves the count alone
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(MainWindow, AFailingStatementIsReportedAndChangesNothing) {
    dialogs.answer(Dialogs::Ok);
    // The directory has no such file, and nothing was opened before, so every check below should
    // find the state the window started in.
    run(QStringLiteral("select * from neni.dbf"));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(
        QStringLiteral("Příkaz select * from neni.dbf nelze otevřít, soubor není ve zvolenám "
                       "adresáři, nebo nemá správný formát pro použití s BDE.") +
        CR + TryElsewhere + CR))
        << qPrintable(dialogs.shown()[0].text);
    EXPECT_TRUE(history().isEmpty());
    EXPECT_FALSE(control<QPushButton>("Button3")->isEnabled());
    EXPECT_FALSE(window->query().Active());
    EXPECT_EQ(shown(), nullptr);
    // The failed statement stays in the console, where it can be corrected and run again.
    EXPECT_EQ(console()->currentText(), QStringLiteral("select * from neni.dbf"));

    dialogs.answer(Dialogs::Ok);
    // The same for a statement that is executed. The handler is called directly, so it does not
    // matter that the button is hidden.
    console()->setEditText(QStringLiteral("delete from neni.dbf"));
    window->Button2Click();
    // The list of boxes grows over the whole test, so the second failure is found at index 1.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].icon, Dialogs::Icon::Error);
    EXPECT_FALSE(dialogs.shown()[1].text.isEmpty());
    // Executed statements are added on each successful run, but a failed one is not.
    EXPECT_TRUE(history().isEmpty());
}

TEST_F(MainWindow, WithNoTableOpenedEnterRunsTheConsoleInTheCurrentDirectory) {
    // With no table opened, no directory has been chosen yet, so the console falls back on the
    // current directory, which SetUp pointed at the tables.
    EXPECT_TRUE(window->aktAdresar().isEmpty());
    console()->setEditText(QStringLiteral("select * from zbozi.dbf"));
    QTest::keyClick(console()->lineEdit(), Qt::Key_Return); // Enter runs it as "Open" does
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(text("Label5"), QStringLiteral("3"));
}

TEST_F(MainWindow, TiskVysledkuRunsTheStatementAgainAndHandsOverTheOpenQuery) {
    int calls = 0;
    // Neither starting value can pass the checks below, so a handler that was never called is
    // noticed.
    qint64 rows = -1;
    quint64 runs = 0;
    // Takes the place of the report. It reads through all the records before asking for the number
    // of runs, so a repeat of the statement caused by the reading would be counted too.
    window->setReportHandler([&](TKvQuery& query) {
        ++calls;
        rows = query.dataset()->recordCount();
        for (query.dataset()->first(); !query.dataset()->eof(); query.dataset()->next())
            query.dataset()->text(0);
        runs = query.dataset()->engine().statementRuns();
    });
    run(QStringLiteral("select * from zbozi.dbf"));
    EXPECT_EQ(window->query().dataset()->engine().statementRuns(), 1u); // counted by that run
    // Five rows instead of three show that the handler gets the result of the new console text and
    // not that of the query already open.
    makeTable(dir + "/nova.dbf", 5);
    console()->setEditText(QStringLiteral("select * from nova.dbf order by CENA desc"));
    window->Button3Click();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(runs, 1u); // run once, counted and written from that one run
    // The statement run for the report joins the history like one run by "Open".
    EXPECT_EQ(history().size(), 2);

    dialogs.answer(Dialogs::Ok);
    console()->setEditText(QStringLiteral("select * from chybi.dbf"));
    window->Button3Click();
    EXPECT_EQ(calls, 1); // a failed statement is not printed
    // The button was enabled by the earlier success, and a later failure does not disable it.
    EXPECT_TRUE(control<QPushButton>("Button3")->isEnabled());
}

// A statement that reads the 2000-row table some millions of times: a few seconds at least.
const QString SlowQuery = QStringLiteral("select count(*) from velka a, velka b, velka c");
// The inner count goes over 2000 * 2000 = 4000000 pairs. Added to the price 0 it would give
// 4000000.00, ten characters, which still fits CENA, so an update that was not stopped would
// change the file instead of failing.
const QString SlowUpdate =
    QStringLiteral("update zbozi set CENA = CENA + (select count(*) from velka a, velka b)");

// Esc waiting in the queue: it is seen as soon as the statement lets the events through.
void pressEscapeSoon(QWidget* target) {
    // postEvent takes ownership of the event, so it must be allocated with new and not deleted
    // here. The event only waits in the queue until events are processed.
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

TEST_F(MainWindow, AStoppedStatementLeavesTheWindowAsItWas) {
    makeTable(dir + "/velka.dbf", 2000);
    doubleClickFile(QStringLiteral("zbozi.dbf"));
    // Kept to compare pointers later: the grid must hold the very same dataset, not a reopened
    // one.
    Dataset* table = shown();
    ASSERT_NE(table, nullptr);
    // The whole file is kept, header included, to prove later that a stopped update wrote nothing
    // at all.
    const QByteArray bytes = [&] {
        QFile file(dir + "/zbozi.dbf");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // A file that cannot be opened counts as changed, so a missing table does not pass either.
    const auto unchanged = [&] {
        QFile file(dir + "/zbozi.dbf");
        return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
    };

    // A stopped query: the table is shown as before, nothing else changed.
    dialogs.answer(Dialogs::Ok);
    // The order matters: the text is set and Esc is queued before the click. Button1Click does not
    // return while the statement runs, so a key sent after it would come too late to stop
    // anything.
    console()->setEditText(SlowQuery);
    pressEscapeSoon(console()->lineEdit());
    window->Button1Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Příkaz byl přerušen."));
    EXPECT_EQ(shown(), table);
    EXPECT_EQ(text("Label5"), QStringLiteral("3"));
    EXPECT_TRUE(history().isEmpty());
    EXPECT_FALSE(control<QPushButton>("Button3")->isEnabled());
    EXPECT_FALSE(window->query().Active());
    EXPECT_FALSE(window->statementProgress().windowShown()); // stopped before a second

    // After a query: a stopped update leaves that query's result shown and every byte.
    const QString select = QStringLiteral("select NAZEV from zbozi where CENA > 5");
    run(select);
    // From here on the grid shows this query's result, and the later stops are compared with it.
    Dataset* result = shown();
    window->Label3D1DblClick();
    dialogs.answer(Dialogs::Ok);
    console()->setEditText(SlowUpdate);
    pressEscapeSoon(console()->lineEdit());
    window->Button2Click();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("Příkaz byl přerušen."));
    EXPECT_TRUE(unchanged());
    EXPECT_EQ(shown(), result);
    ASSERT_TRUE(window->query().Active());
    // The stopped update replaced neither the text of the open query nor its place in the history.
    EXPECT_EQ(window->query().SQL(), QStringList{select});
    EXPECT_EQ(history(), QStringList{select});
    EXPECT_EQ(text("Label5"), QStringLiteral("2"));

    // "Tisk vysledku" of a stopped statement prints nothing, not even the earlier result.
    int reports = 0;
    // Replaces the report with a counter; it must stay at 0, although an earlier result is still
    // open and could have been handed over.
    window->setReportHandler([&](TKvQuery&) { ++reports; });
    dialogs.answer(Dialogs::Ok);
    console()->setEditText(SlowQuery);
    pressEscapeSoon(console()->lineEdit());
    window->Button3Click();
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(shown(), result);
}

TEST_F(MainWindow, TheProgressWindowIsOnlyForSlowStatementsAndItsButtonStopsThem) {
    makeTable(dir + "/velka.dbf", 2000);
    // With no delay the window appears at the first chance the running statement gives, so the
    // test need not wait a second.
    window->statementProgress().setShowAfter(0);
    auto* progress = window->findChild<QWidget*>(QStringLiteral("StatementProgress"));
    ASSERT_NE(progress, nullptr);
    run(QStringLiteral("select * from zbozi.dbf"));
    EXPECT_FALSE(window->statementProgress().windowShown()); // done before it was asked
    EXPECT_EQ(text("Label5"), QStringLiteral("3"));

    bool visible = false;
    // The timer cannot fire until the statement below processes events, and by then the progress
    // window is up. Naming progress as context cancels the call if that widget is gone.
    QTimer::singleShot(0, progress, [&] {
        visible = progress->isVisible();
        auto* stop = progress->findChild<QPushButton*>(QStringLiteral("stopButton"));
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(stop->text(), QStringLiteral("&Přerušit"));
        stop->click();
    });
    dialogs.answer(Dialogs::Ok);
    run(SlowQuery);
    EXPECT_TRUE(visible);
    // windowShown() tells whether the window appeared during the last run and stays true after it,
    // while the widget itself is already hidden.
    EXPECT_TRUE(window->statementProgress().windowShown());
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(dialogs.shown().back().text, QStringLiteral("Příkaz byl přerušen."));
    // The count is still that of the first statement, since the stopped one gave no result.
    EXPECT_EQ(text("Label5"), QStringLiteral("3"));
}

TEST_F(MainWindow, HistorySurvivesARestartAndSmazHistoriiKeepsTheTypedText) {
    // The two statements contain Czech letters, both kinds of quotes and an equals sign,
    // characters a stored history could easily spoil.
    run(QStringLiteral("select * from zbozi.dbf where NAZEV = 'Žluťoučký kůň 1'"));
    run(QStringLiteral("select \"NAZEV\" from zbozi.dbf"));
    const QStringList before = history();
    ASSERT_EQ(before.size(), 2);
    window->close();
    // The new window is constructed before the assignment destroys the old one, so the history has
    // to be stored by the time close() returns; saving it in the destructor would be too late for
    // this test.
    window = std::make_unique<TMain_DBF>();
    window->show();
    EXPECT_EQ(history(), before);
    // Only the list of statements is restored; the console text starts anew.
    EXPECT_EQ(console()->currentText(), QStringLiteral("select * "));

    console()->setEditText(QStringLiteral("rozepsaný příkaz"));
    window->Smahistorii1Click();
    EXPECT_TRUE(history().isEmpty());
    EXPECT_EQ(console()->currentText(), QStringLiteral("rozepsaný příkaz"));
}

TEST_F(MainWindow, AFileChosenDirectlyMovesTheBrowserToItsDirectory) {
    const QString other = TestEnvironment::freshDir(QStringLiteral("jinde"));
    makeTable(other + "/sklad.dbf", 4);
    // Queued before the click, because the file dialog is answered inside SpeedButton1Click.
    dialogs.answerFile(other + "/sklad.dbf");
    window->SpeedButton1Click();
    EXPECT_EQ(window->browserDirectory(), other);
    // Here the directory keeps its trailing slash, while the browser gives it without one.
    EXPECT_EQ(window->aktAdresar(), other + "/");
    auto* files = control<QListWidget>("FileListBox1");
    ASSERT_NE(files->currentItem(), nullptr);
    EXPECT_EQ(files->currentItem()->text(), QStringLiteral("sklad.dbf"));
    EXPECT_EQ(text("Label5"), QStringLiteral("4"));
    EXPECT_EQ(console()->currentText(), QStringLiteral("select * from sklad.dbf"));
    // Cancelling the dialog changes nothing but closing the query.
    dialogs.answerFile(std::nullopt);
    window->SpeedButton1Click();
    EXPECT_EQ(text("Label5"), QStringLiteral("4"));
}

TEST_F(MainWindow, TheGridWritesEditsAndDeletionsIntoTheTableFile) {
    doubleClickFile(QStringLiteral("zbozi.dbf"));
    auto* grid = control<TKvDbGrid>("KvDbGrid1");
    // The second record, first column: NAZEV of "Žluťoučký kůň 1".
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QTest::keyClick(grid, Qt::Key_F2);
    // The view creates the editor as a child of its viewport, so it can be found only after F2 has
    // opened it.
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Přepsáno"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets queued events go through before the file is read.
    QApplication::processEvents();
    // Opens the file anew, so the check sees what was written to disk and not what the grid holds.
    EXPECT_EQ(openTableFile(dir + "/zbozi.dbf")->value(1, 0).toString(),
              QStringLiteral("Přepsáno"));

    // F5 asks before it deletes, and this answer confirms it.
    dialogs.answer(Dialogs::Yes);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_F5);
    const auto file = openTableFile(dir + "/zbozi.dbf");
    ASSERT_EQ(file->recordCount(), 2);
    // With the first record gone, the one edited above has moved from position 1 to 0.
    EXPECT_EQ(file->value(0, 0).toString(), QStringLiteral("Přepsáno"));
    EXPECT_EQ(grid->model()->rowCount(), 2);
}

// A record the grid cannot store when the window goes is told in the error box, not by an
// abort: the dialogs outlive the window.
TEST(ProgramRun, AnErrorWhileTheWindowIsDestroyedIsShown) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("exit"));
    makeTable(dir + "/zbozi.dbf", 2);
    QDir::setCurrent(dir);
    ScriptedDialogs dialogs;
    dialogs.answer(Dialogs::Ok);
    // The function is called with the created window, and runProgram returns only after the window
    // has closed and been destroyed.
    const int result = runProgram(dialogs, [](TMain_DBF& window) {
        window.show();
        auto* files = window.findChild<QListWidget*>(QStringLiteral("FileListBox1"));
        files->setCurrentItem(files->findItems(QStringLiteral("zbozi.dbf"), Qt::MatchExactly)[0]);
        window.FileListBox1DblClick();
        Dataset* data = window.findChild<TKvDbGrid*>(QStringLiteral("KvDbGrid1"))->dataset();
        // Starts an edit of the first record and leaves it unposted, so storing it is put off
        // until the window goes.
        data->edit();
        data->setValue(1, 1e12); // CENA N(10,2) cannot hold it
        // Closing is queued, so it happens in the event loop, after this function has returned.
        QTimer::singleShot(0, &window, &QWidget::close);
    });
    // The error is told in the box and does not change the exit status.
    EXPECT_EQ(result, 0);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::Error);
    // The first record still has its original price, 10.5 * 0.
    EXPECT_EQ(openTableFile(dir + "/zbozi.dbf")->value(0, 1).toDouble(), 0.0);
}

// Every table of the corpus either shows with its count or is refused with the error box;
// nothing is left half open.
TEST_F(MainWindow, EveryCorpusTableOpensOrIsRefusedCleanly) {
    SKIP_WITHOUT_CORPUS();
    // Answers every box and keeps its text: which files fail is not known beforehand.
    struct Boxes : Dialogs {
        Result message(const Message& box) override {
            texts.append(box.text);
            return Ok;
        }
        std::optional<QString> input(const QString&, const QString&, const QString&) override {
            return std::nullopt;
        }
        std::optional<QString> openFile(FileDialog&) override { return std::nullopt; }
        std::optional<QString> saveFile(FileDialog&) override { return std::nullopt; }
        std::optional<FontChoice> chooseFont(const QString&, const FontChoice&) override {
            return std::nullopt;
        }
        int run(QDialog&) override { return 0; }
        QStringList texts;
    } boxes;
    // install() returns the dialogs used until now. They must be put back before the test ends, as
    // boxes is a local object and the window is destroyed later, in TearDown.
    Dialogs* scripted = Dialogs::install(&boxes);
    int opened = 0;
    for (const char* folder : {"dbf", "paradox"}) {
        const QString path = TestFiles::corpus() + "/" + folder;
        window->goToDirectory(path);
        auto* files = control<QListWidget>("FileListBox1");
        for (int i = 0; i < files->count(); ++i) {
            const QString name = files->item(i)->text();
            SCOPED_TRACE(qPrintable(name));
            // Cleared for each file, so an empty list after the double-click means that this file
            // raised no box.
            boxes.texts.clear();
            doubleClickFile(name);
            if (boxes.texts.isEmpty()) {
                ASSERT_NE(shown(), nullptr);
                EXPECT_EQ(text("Label5"), QString::number(shown()->recordCount()));
                ++opened;
            } else {
                // The table shown for the previous file must not stay in the grid when this one is
                // refused.
                EXPECT_EQ(shown(), nullptr);
                EXPECT_TRUE(boxes.texts[0].startsWith("Soubor " + name));
            }
        }
    }
    Dialogs::install(scripted);
    // Keeps the test from passing when the folders are empty or nearly all the tables are refused.
    EXPECT_GT(opened, 10);
}

TEST_F(MainWindow, TheConsoleAndTheButtonsFollowTheWindowWidth) {
    auto* group = control<QGroupBox>("GroupBox1");
    auto* button3 = control<QPushButton>("Button3");
    // Makes Button2 visible, so its position is checked in the state in which the user sees it.
    window->Label3D1DblClick();
    for (int width : {900, 1400}) {
        window->resize(width, 600);
        // Lets the events caused by the resize go through before positions are read.
        QApplication::processEvents();
        for (const char* name : {"edit1", "Button1", "Button2"}) {
            const QWidget* widget = control<QWidget>(name);
            // QRect::right() is left + width - 1, hence the + 1. In a group 900 wide, a control at
            // 800 with width 90 has right() 889, and 890 is the expected 10 pixels from the edge.
            EXPECT_EQ(widget->geometry().right() + 1, group->width() - 10) << name << width;
        }
        // This button keeps its width whatever the size of the window.
        EXPECT_EQ(button3->width(), 90);
    }
    auto* grid = control<TKvDbGrid>("KvDbGrid1");
    // bottom() is the last pixel row inside, so the grid begins directly under the group.
    // Likewise, in a window 600 high it has to end at row 599, leaving no gap.
    EXPECT_EQ(grid->geometry().top(), group->geometry().bottom() + 1);
    EXPECT_EQ(grid->geometry().bottom(), window->height() - 1);
}

} // namespace
