// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's handlers: opening tables, the SQL console and its history.
#include "app/MainWindow.h"

#include "app/FilePaths.h"
#include "app/SqlHistory.h"
#include "components/ApplicationErrors.h"
#include "components/grid/TKvDbGrid.h"
#include "components/query/TKvQuery.h"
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
const QChar CR(13);
const QString TryElsewhere = QStringLiteral(
    "Zkuste soubor otevřít v nějakém komerčním nástroji, např. MS EXCEL a opět uložit ve "
    "stejném formátu, ale pod jimým zázvem");
} // namespace

void TMain_DBF::showOpenError(const QString& fileName, const std::exception& error) {
    Dialogs::instance().error(
        QStringLiteral("Soubor ") + fileName +
        QStringLiteral(" nelze otevřít,pravděpodobně nemá správný formát pro použití s BDE.") + CR +
        TryElsewhere + CR + errorMessage(error));
}

void TMain_DBF::closeTable() {
    if (KvDbGrid1->dataset() && KvDbGrid1->dataset() == Table1.get())
        KvDbGrid1->setDataset(nullptr);
    Table1.reset();
}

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
        if (name.isEmpty())
            return;
        edit1->setEditText(QStringLiteral("select * from ") + name);
        openTable(AktAdresar, name, QDir(AktAdresar).filePath(name));
    } catch (const std::exception& e) {
        closeTable();
        showOpenError(name, e);
    }
}

void TMain_DBF::SpeedButton1Click() {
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
        AktAdresar = FilePaths::CestaSouboru(chosen);
        closeTable();
        goToDirectory(AktAdresar);
        const QString name = FilePaths::JmenoSouboru(chosen);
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

void TMain_DBF::Button1Click() {
    const QString text = edit1->currentText();
    try {
        prepareQuery();
        q_dotaz->OtevriSLogem();
        showQuery();
        if (!JeVHistorii(text))
            addToHistory(text);
        Button3->setEnabled(true);
        Label5->setText(QString::number(q_dotaz->dataset()->recordCount()));
    } catch (const std::exception& e) {
        q_dotaz->Close();
        Dialogs::instance().error(
            QStringLiteral("Příkaz ") + text +
            QStringLiteral(" nelze otevřít, soubor není ve zvolenám adresáři, nebo nemá správný "
                           "formát pro použití s BDE.") +
            CR + TryElsewhere + CR + errorMessage(e));
    }
}

void TMain_DBF::Button2Click() {
    const QString text = edit1->currentText();
    try {
        prepareQuery();
        q_dotaz->ProvedSLogem();
        addToHistory(text);
    } catch (const std::exception& e) {
        showApplicationError(e);
    }
}

void TMain_DBF::Button3Click() {
    Button1Click();
    if (q_dotaz->Active() && m_reportHandler)
        m_reportHandler(*q_dotaz);
}

void TMain_DBF::Label3D1DblClick() {
    Button2->setVisible(true);
}

void TMain_DBF::DirectoryListBox1Click() {
    q_dotaz->Close();
}

void TMain_DBF::Smahistorii1Click() {
    const QString text = edit1->currentText();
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

bool TMain_DBF::JeVHistorii(const QString& text) const {
    for (int i = 0; i < edit1->count(); ++i) {
        if (edit1->itemText(i) == text)
            return true;
    }
    return false;
}

void TMain_DBF::addToHistory(const QString& text) {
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
