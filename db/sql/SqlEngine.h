// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/QueryParam.h"
#include "db/sql/SqlAuthorizer.h"
#include "db/sql/SqlStatement.h"
#include "db/sql/TableDirectory.h"
#include "db/sql/TableModule.h"

#include <QString>

#include <exception>
#include <map>
#include <memory>
#include <vector>

struct sqlite3;
class StatementWatcher;
class TableSource;

/// SQL over the table files of one directory: one SQLite connection in memory, on which
/// every .dbf and .db file of the directory is a virtual table (made when a statement
/// first names it). Text compares the Czech way; the console reaches nothing but these
/// tables. Every failure raises Error with the engine's message.
class SqlEngine {
public:
    explicit SqlEngine(const QString& directory);
    ~SqlEngine();
    SqlEngine(const SqlEngine&) = delete;
    SqlEngine& operator=(const SqlEngine&) = delete;

    const QString& directory() const { return m_directory.directory(); }
    /// Prepares one statement (table names as the user types them: NAME.dbf, "NAME.dbf",
    /// NAME, case-blind). Raises Error for more than one statement.
    std::unique_ptr<SqlStatement> prepare(const QString& sql);
    /// Runs a statement that returns no rows; returns the number of rows it changed.
    qint64 execute(const QString& sql, const QueryParams& params = {});
    /// The table field a result column comes from, or nullptr for an expression.
    const FieldDef* originField(SqlStatement& statement, int column) const;

    /// Raises Error for an SQLite result code that is no success (used by statements);
    /// StatementInterrupted for a statement stopped on request.
    void check(int rc) const;

    /// Tells the watcher (not owned; nullptr for none) about every statement while it runs.
    void setWatcher(StatementWatcher* watcher);
    /// Stops the statement running now, if any (safe from another thread).
    void interrupt();
    /// Table rows the statements of the engine have read so far.
    qint64 rowsRead() const { return m_module.rowsRead; }
    /// While it lives, new scans read the tables as the engine last saw them, without taking
    /// in what other programs wrote since: a result read again is the same result, and a
    /// table cut short meanwhile is an error naming it.
    class SameTables {
    public:
        explicit SameTables(SqlEngine& engine)
            : m_engine(engine), m_before(engine.m_module.takeInChanges) {
            engine.m_module.takeInChanges = false;
        }
        ~SameTables() { m_engine.m_module.takeInChanges = m_before; }
        SameTables(const SameTables&) = delete;
        SameTables& operator=(const SameTables&) = delete;

    private:
        SqlEngine& m_engine;
        bool m_before;
    };
    /// While it lives, the watcher sees the work of a result's statement after its first
    /// run as a run of its own (StatementWatcher::rerunStarted).
    class Rerun {
    public:
        Rerun(SqlEngine& engine, const QString& statement);
        ~Rerun();
        Rerun(const Rerun&) = delete;
        Rerun& operator=(const Rerun&) = delete;

    private:
        StatementWatcher* m_watcher;
    };
    /// How many times a statement of the engine was started (each run from its first row).
    quint64 statementRuns() const { return m_statementRuns; }
    /// Counts one more start (called by statements).
    void noteStatementRun() { ++m_statementRuns; }
    void clearRefusal() { m_authorizer.clear(); }
    sqlite3* handle() const { return m_db; }

private:
    void registerTables(const QString& sql, QString& rewritten);
    void registerTable(const TableDirectory::Entry& entry);
    /// True when the connection knows the table (a rollback may have taken it away).
    bool isDeclared(const QString& tableName) const;
    /// Makes the virtual table of a source; raises Error when SQLite refuses.
    void declareTable(const QString& tableName, size_t sourceIndex);
    TableSource* source(const QString& tableName) const;
    TableSource* sourceById(const QString& id) const;

    sqlite3* m_db = nullptr;
    TableDirectory m_directory;
    SqlAuthorizer m_authorizer;
    TableModule::Context m_module;
    StatementWatcher* m_watcher = nullptr;
    mutable std::exception_ptr m_watcherError; ///< raised by the watcher, raised again by check
    quint64 m_statementRuns = 0;
    std::vector<std::unique_ptr<TableSource>> m_sources; ///< the module's argument is the index
    std::map<QString, size_t> m_index;                   ///< by upper-cased SQL name
    QString m_registerError; ///< why a bare name that may be a table could not be opened
};
