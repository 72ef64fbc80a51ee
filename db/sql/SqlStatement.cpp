// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/SqlStatement.h"

#include "db/sql/SqlEngine.h"
#include "db/sql/SqlValue.h"
#include "support/CzechText.h"
#include "support/Error.h"

#include <sqlite3.h>

// Owns one prepared SQLite statement and runs it for its engine, which turns result codes into
// exceptions. Values are bound before the first step; step is then called until it returns false,
// or reset starts over. The engine is held by reference and must outlive these calls.
SqlStatement::SqlStatement(SqlEngine& engine, sqlite3_stmt* statement)
    : m_engine(engine), m_statement(statement) {}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(m_statement);
}

void SqlStatement::bind(const QueryParams& params) {
    const int count = sqlite3_bind_parameter_count(m_statement);
    for (int i = 1; i <= count; ++i) {
        const char* raw = sqlite3_bind_parameter_name(m_statement, i);
        // The first character is the prefix, so a value named "a" serves both :a and @a. A plain ?
        // has no name and matches a value with an empty name.
        const QString name = raw ? QString::fromUtf8(raw + 1) : QString();
        const QueryParam* found = nullptr;
        for (const QueryParam& param : params) {
            if (VelkaPismenaCZ(param.name) == VelkaPismenaCZ(name)) {
                found = &param;
                break;
            }
        }
        if (!found)
            throw Error(QStringLiteral("Parametr %1 nemá hodnotu.")
                            .arg(raw ? QString::fromUtf8(raw) : QString::number(i)));
        m_engine.check(SqlValue::bind(m_statement, i, found->value));
    }
}

bool SqlStatement::step() {
    // check prefers a kept refusal to SQLite's own message, so an old one would hide the real
    // error.
    m_engine.clearRefusal();
    // Not busy means not started, finished or reset, so a run is counted once and not for each
    // row.
    if (!sqlite3_stmt_busy(m_statement))
        m_engine.noteStatementRun();
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    try {
        m_engine.check(rc);
    } catch (...) {
        sqlite3_reset(m_statement); // releases the statement's read of the tables
        throw;
    }
    return false;
}

void SqlStatement::reset() {
    sqlite3_reset(m_statement);
}

int SqlStatement::columnCount() const {
    return sqlite3_column_count(m_statement);
}
