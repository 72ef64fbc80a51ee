// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/QueryParam.h"
#include "db/sql/SqlAuthorizer.h"
#include "db/sql/SqlStatement.h"
#include "db/sql/TableDirectory.h"
#include "db/sql/TableModule.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

struct sqlite3;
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

    /// Raises Error for an SQLite result code that is no success (used by statements).
    void check(int rc) const;
    void clearRefusal() { m_authorizer.clear(); }
    sqlite3* handle() const { return m_db; }

private:
    void registerTables(const QString& sql, QString& rewritten);
    void registerTable(const TableDirectory::Entry& entry);
    TableSource* source(const QString& tableName) const;
    TableSource* sourceById(const QString& id) const;

    sqlite3* m_db = nullptr;
    TableDirectory m_directory;
    SqlAuthorizer m_authorizer;
    TableModule::Lookup m_lookup;
    std::vector<std::unique_ptr<TableSource>> m_sources; ///< the module's argument is the index
    std::map<QString, size_t> m_index;                   ///< by upper-cased SQL name
    QString m_registerError; ///< why a bare name that may be a table could not be opened
};
