// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/SqlAuthorizer.h"

#include <QByteArray>

#include <sqlite3.h>

namespace {

// Pragmas that write files, move where files go, or let statements change the engine.
constexpr const char* RefusedPragmas[] = {
    "temp_store_directory", "data_store_directory", "journal_mode", "wal_checkpoint",
    "wal_autocheckpoint",   "writable_schema",      "temp_store",   "mmap_size",
    "locking_mode",         "incremental_vacuum",   "optimize",     "trusted_schema",
    "cell_size_check",      "schema_version",       "user_version", "application_id",
};

// Limits what statements on a connection may do, through connection settings and a callback that
// SQLite asks while it compiles them. A denied action makes the compilation fail, and the reason
// stays in m_refusal until clear() or the next refusal.
const QString Prefix = QStringLiteral("Konzole pracuje jen s tabulkami zvoleného adresáře: ");

} // namespace

void SqlAuthorizer::install(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    // SQLite keeps this pointer, so the object must stay at its address for as long as the
    // connection compiles statements.
    sqlite3_set_authorizer(db, &SqlAuthorizer::callback, this);
}

int SqlAuthorizer::callback(void* self, int action, const char* a, const char* b, const char*,
                            const char*) {
    return static_cast<SqlAuthorizer*>(self)->check(action, a, b);
}

int SqlAuthorizer::check(int action, const char* a, const char* b) {
    switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        m_refusal = Prefix + QStringLiteral("připojení další databáze (ATTACH, DETACH) není "
                                            "dovoleno.");
        return SQLITE_DENY;
    case SQLITE_FUNCTION:
        // For a function SQLite passes the name in the second argument.
        if (b && qstricmp(b, "load_extension") == 0) {
            m_refusal = Prefix + QStringLiteral("načítání rozšíření není dovoleno.");
            return SQLITE_DENY;
        }
        return SQLITE_OK;
    case SQLITE_PRAGMA:
        for (const char* name : RefusedPragmas) {
            if (qstricmp(a, name) == 0) {
                m_refusal =
                    Prefix + QStringLiteral("PRAGMA %1 není dovolena.").arg(QString::fromUtf8(a));
                return SQLITE_DENY;
            }
        }
        return SQLITE_OK;
    // Other actions, reads and writes of tables among them, pass.
    default:
        return SQLITE_OK;
    }
}
