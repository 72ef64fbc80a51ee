// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/TableBrowser.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QAction;
class QPushButton;
class QToolButton;
class Dataset;
class QueryDataset;
class StatementProgress;
class StatementProgressWindow;
class TableDataset;
class TKvDbGrid;
class TKvQuery;
class TLabel3D;

/// The main window: a browser of a directory's dBASE and Paradox tables (volume box,
/// directory list, filter box and file list linked as one), the grid showing the table
/// opened or the result of the SQL console, and the console itself, whose history is kept
/// in "tek_dbf.ini". The window starts where the program was started.
class TMain_DBF : public QWidget {
    Q_OBJECT
public:
    /// What "Tisk vysledku" does with the console's result once the statement has run
    /// again: the report writer sets it (the query is open when it is called).
    using ReportHandler = std::function<void(TKvQuery& query)>;

    explicit TMain_DBF(QWidget* parent = nullptr);
    ~TMain_DBF() override;

    /// Sets the report writer's part of "Tisk vysledku".
    void setReportHandler(ReportHandler handler) { m_reportHandler = std::move(handler); }
    /// The directory of the last table opened; empty until one is.
    const QString& aktAdresar() const { return AktAdresar; }
    /// The console's query.
    TKvQuery& query() { return *q_dotaz; }
    /// The progress of console statements (tests shorten its delay).
    StatementProgress& statementProgress() { return *m_statementProgress; }
    /// The browser's current directory.
    QString browserDirectory() const { return m_browser.directory(); }
    /// Moves the browser (and so all its lists) to a directory.
    void goToDirectory(const QString& directory);
    /// The path the program was started with: a directory is browsed; a table is opened
    /// in its directory as a double-click in the file list opens it, a bad one shows the
    /// open-error box.
    void startIn(const QString& path);

    /// Handlers, named after their control and event.
    void FileListBox1DblClick();
    void SpeedButton1Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Label3D1DblClick();
    void DirectoryListBox1Click();
    void Smahistorii1Click();
    void edit1Click();
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createLayout();
    void connectControls();
    void applyColours();

    /// Fills the volume box, the directory list and the file list from the browser.
    void refreshBrowser();
    void refreshFiles();
    void DriveComboBox1Change(int index);
    void FilterComboBox1Change(int index);
    void DirectoryListBox1Open(QListWidgetItem* item);

    /// Opens directory/name as Table1 and shows it; the caller's guard reports a failure.
    void openTable(const QString& directory, const QString& name, const QString& path);
    /// Goes to the directory of a file chosen outside the file list and opens it there.
    void openChosenFile(const QString& chosen);
    void closeTable();
    /// Steps 1-3 of running a console statement: close the query and the table, point
    /// the query at the current directory with the console's text.
    void prepareQuery();
    void showQuery();
    /// What the grid showed before a console statement: kept while it runs, so that an
    /// interrupted statement leaves the window as it was.
    struct ShownBefore {
        std::unique_ptr<TableDataset> table;
        std::unique_ptr<QueryDataset> result;
        QStringList sql;
        QString directory;
        Dataset* grid = nullptr;
    };
    ShownBefore setAside();
    void putBack(ShownBefore& before);
    void letGo(ShownBefore& before);
    /// Runs a console statement (work) with the hourglass and the progress window. An
    /// interrupted one puts back what was shown and says it stopped; then false. Other
    /// errors reach the caller with what was shown let go.
    template <typename Work> bool runStatement(Work&& work);
    /// "Open" without its own message: true when the statement ran.
    bool openConsoleQuery();
    void ZobrazVelikost(const QString& path);
    bool JeVHistorii(const QString& text) const;
    void addToHistory(const QString& text);
    void showOpenError(const QString& fileName, const std::exception& error);
    void saveHistory();

    QString AktAdresar;
    TableBrowser m_browser;
    StatementProgressWindow* m_progressWindow;              // a window of ours, destroyed with it
    std::unique_ptr<StatementProgress> m_statementProgress; // outlives the query's engines
    std::unique_ptr<TableDataset> Table1;
    std::unique_ptr<TKvQuery> q_dotaz;
    ReportHandler m_reportHandler;
    bool m_shown = false;

    QGroupBox* GroupBox1;
    TLabel3D* Label3D1;
    QComboBox* DriveComboBox1;
    QComboBox* FilterComboBox1;
    QLabel* Label4;
    QLabel* Label5;
    QListWidget* DirectoryListBox1;
    QListWidget* FileListBox1;
    QComboBox* edit1;
    QLabel* Label1;
    QLabel* Label3;
    QLabel* Label2;
    QToolButton* SpeedButton1;
    QPushButton* BitBtn1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    TKvDbGrid* KvDbGrid1;
    QMenu* PopupMenu1;
    QAction* Smahistorii1;
};
