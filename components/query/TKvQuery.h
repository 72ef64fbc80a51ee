// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/QueryDataset.h"
#include "db/sql/QueryParam.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class StatementWatcher;
class TKvQuery;
/// The copy event (sender, priprava, pocet, pozice); kept for forms that set it, never fired.
using TKopirujEvent = std::function<void(TKvQuery* sender, bool priprava, int pocet, int pozice)>;

/// The program's SQL query: a statement over the tables of DatabaseName, opened as a
/// read-only dataset or executed. OtevriSLogem and ProvedSLogem append a failed statement
/// to the month's SQL log and raise the same error again; a statement stopped on request
/// (StatementInterrupted) is no failure and is not logged.
class TKvQuery : public QObject {
    Q_OBJECT
public:
    explicit TKvQuery(QObject* parent = nullptr);
    ~TKvQuery() override;

    // --- the query ---
    /// The statement's lines. Changing them closes the query and finds its :parameters
    /// anew (a parameter of the same name keeps its value).
    const QStringList& SQL() const { return m_sql; }
    void setSQL(const QStringList& lines);
    void clearSQL() { setSQL({}); }
    void addSQL(const QString& line) { setSQL(m_sql + QStringList{line}); }
    /// The directory whose tables the statement sees; empty means the working directory.
    const QString& DatabaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& directory) { m_databaseName = directory; }
    const QString& Name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    /// The parameters in the order of their first use in the statement.
    QueryParams& Params() { return m_params; }
    const QueryParams& Params() const { return m_params; }
    int ParamCount() const { return static_cast<int>(m_params.size()); }
    /// The parameter of that name (case-blind); raises Error when there is none.
    QueryParam& ParamByName(const QString& name);

    bool Active() const { return m_dataset != nullptr; }
    /// Opening runs the statement; closing drops its result.
    void setActive(bool active);
    /// Runs a statement that returns rows; the result is dataset(). Raises Error.
    void Open();
    void Close();
    /// Runs a statement that returns no rows. Raises Error.
    void ExecSQL();
    /// Rows the last ExecSQL changed.
    qint64 RowsAffected() const { return m_rowsAffected; }
    /// The open result; nullptr while closed.
    QueryDataset* dataset() const { return m_dataset.get(); }
    /// Takes the open result out of the query without dropping it (the query is then closed
    /// and activeChanged is not emitted); nullptr while closed.
    std::unique_ptr<QueryDataset> takeDataset() { return std::move(m_dataset); }
    /// Gives back a result taken by takeDataset, with the statement and directory it came
    /// from (the query is then open on it).
    void giveBack(std::unique_ptr<QueryDataset> result, const QStringList& sql,
                  const QString& databaseName);
    /// Tells the watcher (not owned; nullptr for none) about the statements run from now on,
    /// the reads of the open result included.
    void setWatcher(StatementWatcher* watcher) { m_watcher = watcher; }

    // --- logged operations ---
    /// Open; on failure log to "SQL_Open" and raise the same error.
    void OtevriSLogem();
    /// Adjust the parameters, ExecSQL; on failure log to "SQL_Exec" and raise the same error.
    void ProvedSLogem();
    /// The clock of the log (tests set a fixed one).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // --- stored properties, read by no operation ---
    const QStringList& Script() const { return m_script; }
    /// Copies the lines only when their whole text differs from the current one.
    void setScript(const QStringList& lines);
    QString Parametr;
    QString KopExPole;
    QString KopTabulkaCil;
    QObject* KopCilDatabase = nullptr;
    bool KopPrepare = false;
    TKopirujEvent OnKopiruj;
    bool KopirujKontStr = false;

Q_SIGNALS:
    /// After opening (true) and before the result is dropped (false).
    void activeChanged(bool active);

private:
    /// Empty string and memo values become one space; date-times before 1900 move by the
    /// two days between the zero date and 1 January 1900.
    void adjustParams();
    template <typename Work> void logged(const QString& kind, Work&& work);

    QStringList m_sql;
    QString m_databaseName;
    QString m_name;
    QueryParams m_params;
    std::unique_ptr<QueryDataset> m_dataset;
    StatementWatcher* m_watcher = nullptr;
    qint64 m_rowsAffected = 0;
    QStringList m_script;
    std::function<QDateTime()> m_clock;
};
