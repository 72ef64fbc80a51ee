// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/QueryParam.h"

#include <QString>

struct sqlite3_stmt;
class SqlEngine;

/// One prepared statement of an engine; finalised with the object.
class SqlStatement {
public:
    SqlStatement(SqlEngine& engine, sqlite3_stmt* statement);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    sqlite3_stmt* handle() const { return m_statement; }
    SqlEngine& engine() const { return m_engine; }
    /// Binds the parameters by name (case-blind); raises Error for one without a value.
    void bind(const QueryParams& params);
    /// Steps once: true with a row, false at the end; raises Error on failure.
    bool step();
    /// Back to before the first row (the bindings stay).
    void reset();
    int columnCount() const;
    /// True for a statement that gives rows (a SELECT and the like).
    bool returnsRows() const { return columnCount() > 0; }

private:
    SqlEngine& m_engine;
    sqlite3_stmt* m_statement;
};
