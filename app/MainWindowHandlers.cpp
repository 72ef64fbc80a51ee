// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's handlers: opening tables, the SQL console and its history.
#include "app/MainWindow.h"

#include "app/FilePaths.h"
#include "app/SqlHistory.h"
#include "app/StatementProgress.h"
#include "components/ApplicationErrors.h"
#include "components/grid/TKvDbGrid.h"
#include "components/query/TKvQuery.h"
#include "db/sql/QueryDataset.h"
#include "db/sql/StatementInterrupted.h"
#include "db/sql/TableDataset.h"
#include "support/Dialogs.h"
#include "support/Error.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
// Opens tables in the grid, runs console statements and keeps their history. The grid shows the
// dataset of either Table1 or q_dotaz and does not own it, so it is detached before the owner lets
// go. Console statements run through runStatement, which first sets aside what was shown and then
// puts it back or drops it. AktAdresar, set when a table is chosen, is the directory the next
// statement works in. The history is the item list of edit1, loaded at the first show and stored
// on closing.
const QChar CR(13);
const QString TryElsewhere = QStringLiteral(
    "Zkuste soubor otevřít v nějakém komerčním nástroji, např. MS EXCEL a opět uložit ve "
    "stejném formátu, ale pod jimým zázvem");
} // namespace

// The name may be empty: SpeedButton1Click can fail before a file is chosen.
void TMain_DBF::showOpenError(const QString& fileName, const std::exception& error) {
    Dialogs::instance().error(
        QStringLiteral("Soubor ") + fileName +
        QStringLiteral(" nelze otevřít,pravděpodobně nemá správný formát pro použití s BDE.") + CR +
        TryElsewhere + CR + errorMessage(error));
}

void TMain_DBF::closeTable() {
    // Empties the grid just when it shows this table; a query result stays. The first test keeps
    // two null pointers from counting as a match.
    if (KvDbGrid1->dataset() && KvDbGrid1->dataset() == Table1.get())
        KvDbGrid1->setDataset(nullptr);
    Table1.reset();
}

// Call closeTable first: assigning Table1 destroys the previous table, which the grid could still
// be showing.
void TMain_DBF::openTable(const QString& directory, const QString& name, const QString& path) {
    Table1 = TableDataset::open(directory, name);
    KvDbGrid1->setDataset(Table1.get());
    ZobrazVelikost(path);
    Label5->setText(QString::number(Table1->recordCount()));
}

void TMain_DBF::FileListBox1DblClick() {
    const QListWidgetItem* item = FileListBox1->currentItem();
    const QString name = item ? item->text() : QString();
    try {
        q_dotaz->Close();
        AktAdresar = m_browser.directory();
        closeTable();
        // With no file selected the old table is closed all the same, and the console now works in
        // the browser's directory.
        if (name.isEmpty())
            return;
        edit1->setEditText(QStringLiteral("select * from ") + name);
        openTable(AktAdresar, name, QDir(AktAdresar).filePath(name));
    } catch (const std::exception& e) {
        // openTable can fail after the grid has been given the table, for instance while counting
        // records, so both are cleared before the message.
        closeTable();
        showOpenError(name, e);
    }
}

void TMain_DBF::SpeedButton1Click() {
    // Declared outside the guard because openChosenFile reports its own failures, with the file's
    // name.
    std::optional<QString> file;
    try {
        q_dotaz->Close();
        Dialogs::FileDialog dialog;
        dialog.directory = AktAdresar.isEmpty() ? m_browser.directory() : AktAdresar;
        dialog.filters = {QStringLiteral("all (*.dbf *.db *.DBF *.DB)"),
                          QStringLiteral("DB (*.db *.DB)"), QStringLiteral("DBF (*.dbf *.DBF)")};
        file = Dialogs::instance().openFile(dialog);
    } catch (const std::exception& e) {
        closeTable();
        showOpenError(QString(), e);
        return;
    }
    if (file)
        openChosenFile(*file);
}

// The path is made absolute because CestaSouboru needs a "/" to find the directory: "a.dbf" alone
// would give an empty one. A missing path is not a directory either, so it ends in the open-error
// box.
void TMain_DBF::startIn(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        goToDirectory(info.absoluteFilePath());
    else
        openChosenFile(info.absoluteFilePath());
}

void TMain_DBF::openChosenFile(const QString& chosen) {
    try {
        q_dotaz->Close();
        // "/data/a.dbf" gives "/data/" here and "a.dbf" as the name below.
        AktAdresar = FilePaths::CestaSouboru(chosen);
        closeTable();
        goToDirectory(AktAdresar);
        const QString name = FilePaths::JmenoSouboru(chosen);
        // The mask may keep the file out of the list; it is then opened without being selected.
        const auto found = FileListBox1->findItems(name, Qt::MatchExactly);
        if (!found.isEmpty())
            FileListBox1->setCurrentItem(found.first());
        edit1->setEditText(QStringLiteral("select * from ") + name);
        openTable(AktAdresar, name, chosen);
    } catch (const std::exception& e) {
        closeTable();
        showOpenError(FilePaths::JmenoSouboru(chosen), e);
    }
}

// Runs inside runStatement, after setAside has taken the table and the result, so closing here
// does not destroy what putBack may need.
void TMain_DBF::prepareQuery() {
    q_dotaz->Close();
    q_dotaz->clearSQL();
    closeTable();
    q_dotaz->setDatabaseName(AktAdresar);
    q_dotaz->addSQL(edit1->currentText());
}

void TMain_DBF::showQuery() {
    KvDbGrid1->setDataset(q_dotaz->dataset());
}

TMain_DBF::ShownBefore TMain_DBF::setAside() {
    ShownBefore before;
    // An unposted edit of the table is dropped, as closing the table dropped it.
    if (Table1 && Table1->state() != Dataset::State::Browse)
        Table1->cancel();
    // Moving a unique_ptr does not move its object, so this plain pointer stays valid while before
    // owns the table and the result.
    before.grid = KvDbGrid1->dataset();
    before.table = std::move(Table1);
    before.result = q_dotaz->takeDataset();
    // Kept because prepareQuery overwrites both the text and the directory.
    before.sql = q_dotaz->SQL();
    before.directory = q_dotaz->DatabaseName();
    return before;
}

// Closes what the stopped statement left, returns the datasets to their owners and sets the grid
// last, when its dataset is owned by the window again.
void TMain_DBF::putBack(ShownBefore& before) {
    q_dotaz->Close();
    Table1 = std::move(before.table);
    q_dotaz->giveBack(std::move(before.result), before.sql, before.directory);
    KvDbGrid1->setDataset(before.grid);
}

void TMain_DBF::letGo(ShownBefore& before) {
    // The grid still points to the old dataset unless the statement changed it, so it is emptied
    // before that dataset is destroyed.
    if (KvDbGrid1->dataset() == before.grid)
        KvDbGrid1->setDataset(nullptr);
    before.table.reset();
    before.result.reset();
}

template <typename Work> bool TMain_DBF::runStatement(Work&& work) {
    ShownBefore before = setAside();
    try {
        {
            // The inner block ends the Run before letGo. On an exception unwinding ends it before
            // a handler starts, so the progress is over when a message appears.
            StatementProgress::Run run(*m_statementProgress, edit1->currentText());
            work();
        }
        letGo(before);
        return true;
    } catch (const StatementInterrupted& e) {
        putBack(before);
        Dialogs::instance().information(e.message());
        return false;
    } catch (...) {
        letGo(before);
        throw;
    }
}

bool TMain_DBF::openConsoleQuery() {
    const QString text = edit1->currentText();
    try {
        qint64 count = 0;
        const bool ran = runStatement([&] {
            prepareQuery();
            q_dotaz->OtevriSLogem();
            // Counted by stepping on to the end while the progress is shown, before the
            // history and Button3 change: a stop here leaves them as they were.
            count = q_dotaz->dataset()->recordCount();
        });
        if (!ran)
            return false;
        showQuery();
        if (!JeVHistorii(text))
            addToHistory(text);
        Button3->setEnabled(true);
        Label5->setText(QString::number(count));
        return true;
    } catch (const std::exception& e) {
        q_dotaz->Close();
        Dialogs::instance().error(
            QStringLiteral("Příkaz ") + text +
            QStringLiteral(" nelze otevřít, soubor není ve zvolenám adresáři, nebo nemá správný "
                           "formát pro použití s BDE.") +
            CR + TryElsewhere + CR + errorMessage(e));
        return false;
    }
}

void TMain_DBF::Button1Click() {
    openConsoleQuery();
}

// Leaves the grid empty after success: letGo detaches the old view and no showQuery follows. An
// interrupted statement returns false and is not added to the history.
void TMain_DBF::Button2Click() {
    const QString text = edit1->currentText();
    try {
        if (runStatement([&] {
                prepareQuery();
                q_dotaz->ProvedSLogem();
            }))
            addToHistory(text);
    } catch (const std::exception& e) {
        showApplicationError(e);
    }
}

void TMain_DBF::Button3Click() {
    // The statement runs first, even when no report handler is set; a failed or interrupted one
    // ends the print here.
    if (openConsoleQuery() && q_dotaz->Active() && m_reportHandler)
        m_reportHandler(*q_dotaz);
}

void TMain_DBF::Label3D1DblClick() {
    Button2->setVisible(true);
}

void TMain_DBF::DirectoryListBox1Click() {
    // If the grid shows the query's result, the activeChanged connection empties it; an open table
    // stays.
    q_dotaz->Close();
}

void TMain_DBF::Smahistorii1Click() {
    const QString text = edit1->currentText();
    // Clearing the items can also change the edit line, so the typed text is saved and set again.
    edit1->clear();
    edit1->setEditText(text);
}

void TMain_DBF::edit1Click() {
    edit1->setFocus();
}

void TMain_DBF::ZobrazVelikost(const QString& path) {
    if (const std::optional<qint64> size = FilePaths::fileSize(path))
        Label2->setText(QString::number(*size));
}

// The comparison is exact: "select * from a" and "SELECT * from a" are two entries.
bool TMain_DBF::JeVHistorii(const QString& text) const {
    for (int i = 0; i < edit1->count(); ++i) {
        if (edit1->itemText(i) == text)
            return true;
    }
    return false;
}

void TMain_DBF::addToHistory(const QString& text) {
    // The first item added to an empty box becomes current and replaces the edit text, so that
    // text is restored afterwards.
    const QString typed = edit1->currentText();
    edit1->addItem(text);
    edit1->setEditText(typed);
}

// --- start and end ---

void TMain_DBF::FormShow() {
    try {
        const QString typed = edit1->currentText();
        edit1->clear();
        edit1->addItems(SqlHistory().load());
        edit1->setEditText(typed);
    } catch (const std::exception& e) {
        showApplicationError(e);
    }
}

void TMain_DBF::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window can be shown more than once. Loading again would replace statements added since the
    // start, which are not stored until closing.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TMain_DBF::saveHistory() {
    QStringList items;
    for (int i = 0; i < edit1->count(); ++i)
        items.append(edit1->itemText(i));
    SqlHistory().save(items);
}

void TMain_DBF::closeEvent(QCloseEvent* event) {
    try {
        saveHistory();
    } catch (const std::exception& e) {
        showApplicationError(e); // the window still closes; the history is what was stored
    }
    event->accept();
}
