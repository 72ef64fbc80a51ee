// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/SqlEngine.h"

#include "db/sql/CzechCollation.h"
#include "db/sql/SqlFunctions.h"
#include "db/sql/SqlTokenizer.h"
#include "db/sql/StatementInterrupted.h"
#include "db/sql/StatementWatcher.h"
#include "db/sql/TableNameRewriter.h"
#include "db/sql/TableSource.h"
#include "support/CzechText.h"
#include "support/Error.h"

#include <sqlite3.h>

#include <utility>

namespace {

bool isOnlySpace(QStringView text) {
    for (const SqlToken& token : tokenizeSql(text)) {
        if (token.kind != SqlToken::Kind::Space && token.kind != SqlToken::Kind::Semicolon)
            return false;
    }
    return true;
}

// VACUUM INTO writes a database file wherever it is told to.
bool isVacuum(const QString& sql) {
    for (const SqlToken& token : tokenizeSql(sql)) {
        if (token.kind == SqlToken::Kind::Word)
            return token.text.compare(QLatin1String("vacuum"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

} // namespace

SqlEngine::SqlEngine(const QString& directory) : m_directory(directory) {
    // Nothing asks SQLite how much memory it holds: without the count its allocations take
    // no global lock. It can be set only before SQLite starts (once per process).
    static const bool uncounted = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    Q_UNUSED(uncounted);
    // One thread uses a connection at a time (interrupt() only sets a flag), so SQLite
    // need not lock it on every call that reads a value.
    if (sqlite3_open_v2(":memory:", &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        throw Error(QStringLiteral("Databázový stroj nelze spustit: %1").arg(message));
    }
    sqlite3_extended_result_codes(m_db, 1);
    CzechCollation::install(m_db);
    SqlFunctions::install(m_db);
    m_module.lookup = [this](const QString& id) { return sourceById(id); };
    TableModule::install(m_db, &m_module);
    m_authorizer.install(m_db);
}

SqlEngine::~SqlEngine() {
    sqlite3_close_v2(m_db);
}

void SqlEngine::check(int rc) const {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return;
    if ((rc & 0xff) == SQLITE_INTERRUPT) {
        if (m_watcherError)
            std::rethrow_exception(std::exchange(m_watcherError, nullptr));
        throw StatementInterrupted();
    }
    if (!m_authorizer.refusal().isEmpty())
        throw Error(m_authorizer.refusal());
    throw Error(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

namespace {
/// VM instructions between two calls of the watcher: a few hundred calls a second at most
/// on a busy statement, too few to slow it.
constexpr int InstructionsPerCall = 10000;
} // namespace

void SqlEngine::setWatcher(StatementWatcher* watcher) {
    m_watcher = watcher;
    if (!watcher) {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(
        m_db, InstructionsPerCall,
        [](void* self) -> int {
            // No exception may cross SQLite's frames: one of the watcher's stops the
            // statement and is raised again when the statement reports its end.
            auto* engine = static_cast<SqlEngine*>(self);
            try {
                return engine->m_watcher->keepRunning(engine->m_module.rowsRead) ? 0 : 1;
            } catch (...) {
                engine->m_watcherError = std::current_exception();
                return 1;
            }
        },
        this);
}

SqlEngine::Rerun::Rerun(SqlEngine& engine, const QString& statement) : m_watcher(engine.m_watcher) {
    if (m_watcher)
        m_watcher->rerunStarted(statement);
}

SqlEngine::Rerun::~Rerun() {
    if (m_watcher)
        m_watcher->rerunEnded();
}

void SqlEngine::interrupt() {
    sqlite3_interrupt(m_db);
}

TableSource* SqlEngine::source(const QString& tableName) const {
    const auto it = m_index.find(VelkaPismenaCZ(tableName));
    return it == m_index.end() ? nullptr : m_sources[it->second].get();
}

TableSource* SqlEngine::sourceById(const QString& id) const {
    bool ok = false;
    const auto index = static_cast<size_t>(id.toULongLong(&ok));
    return ok && index < m_sources.size() ? m_sources[index].get() : nullptr;
}

void SqlEngine::registerTable(const TableDirectory::Entry& entry) {
    const QString key = VelkaPismenaCZ(entry.tableName);
    if (const auto known = m_index.find(key); known != m_index.end()) {
        // A transaction rolled back takes back the declaration made inside it.
        if (!isDeclared(entry.tableName))
            declareTable(entry.tableName, known->second);
        return;
    }
    m_sources.push_back(std::make_unique<TableSource>(m_directory.path(entry), entry.tableName));
    try {
        declareTable(entry.tableName, m_sources.size() - 1);
    } catch (const Error&) {
        m_sources.pop_back();
        throw;
    }
    m_index[key] = m_sources.size() - 1;
}

bool SqlEngine::isDeclared(const QString& tableName) const {
    return sqlite3_table_column_metadata(m_db, "main", tableName.toUtf8().constData(), nullptr,
                                         nullptr, nullptr, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqlEngine::declareTable(const QString& tableName, size_t sourceIndex) {
    const QString create = QStringLiteral("CREATE VIRTUAL TABLE %1 USING tablefile(%2)")
                               .arg(quoteSqlName(tableName))
                               .arg(sourceIndex);
    if (sqlite3_exec(m_db, create.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Error(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void SqlEngine::registerTables(const QString& sql, QString& rewritten) {
    m_directory.rescan();
    TableNameRewriter rewriter(m_directory);
    rewritten = rewriter.rewrite(sql);
    for (const auto& entry : rewriter.namedTables())
        registerTable(entry);
    m_registerError.clear();
    for (const auto& entry : rewriter.possibleTables()) {
        try {
            registerTable(entry);
        } catch (const Error& e) {
            m_registerError = e.message(); // maybe no table at all: told only if SQL fails
        }
    }
}

std::unique_ptr<SqlStatement> SqlEngine::prepare(const QString& sql) {
    if (isVacuum(sql))
        throw Error(QStringLiteral("Příkaz VACUUM není v konzoli dovolen."));
    QString rewritten;
    registerTables(sql, rewritten);
    clearRefusal();
    const QByteArray utf8 = rewritten.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), static_cast<int>(utf8.size()), 0,
                                      &statement, &tail);
    if (rc != SQLITE_OK) {
        if (!m_registerError.isEmpty() && m_authorizer.refusal().isEmpty())
            throw Error(m_registerError);
        check(rc);
    }
    if (!statement)
        throw Error(QStringLiteral("Příkaz je prázdný."));
    auto result = std::make_unique<SqlStatement>(*this, statement);
    if (tail && !isOnlySpace(QString::fromUtf8(tail)))
        throw Error(QStringLiteral("Zadejte jen jeden příkaz SQL najednou."));
    return result;
}

qint64 SqlEngine::execute(const QString& sql, const QueryParams& params) {
    const auto statement = prepare(sql);
    statement->bind(params);
    while (statement->step()) {
    }
    // The count of the connection's last change, which a read-only statement leaves alone.
    return sqlite3_stmt_readonly(statement->handle()) ? 0 : sqlite3_changes64(m_db);
}

const FieldDef* SqlEngine::originField(SqlStatement& statement, int column) const {
    const char* table = sqlite3_column_table_name(statement.handle(), column);
    const char* name = sqlite3_column_origin_name(statement.handle(), column);
    const TableSource* found = table ? source(QString::fromUtf8(table)) : nullptr;
    if (!found || !name)
        return nullptr;
    const QString wanted = VelkaPismenaCZ(QString::fromUtf8(name));
    for (const FieldDef& field : found->fields()) {
        if (VelkaPismenaCZ(field.name) == wanted)
            return &field;
    }
    return nullptr;
}
