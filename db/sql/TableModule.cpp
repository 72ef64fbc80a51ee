#include "db/sql/TableModule.h"

#include "db/sql/SqlValue.h"
#include "db/sql/TableSource.h"
#include "support/Error.h"

#include <sqlite3.h>

namespace {

struct Table {
    sqlite3_vtab base; // must come first: SQLite sees this part
    TableSource* source;
};

struct Cursor {
    sqlite3_vtab_cursor base; // must come first
    qint64 rowid;
    qint64 last;
};

TableSource& sourceOf(sqlite3_vtab* vtab) {
    return *reinterpret_cast<Table*>(vtab)->source;
}

// Carries an exception's message into the table's error text and gives the error code.
int fail(sqlite3_vtab* vtab, const std::exception& e) {
    sqlite3_free(vtab->zErrMsg);
    vtab->zErrMsg = sqlite3_mprintf("%s", errorMessage(e).toUtf8().constData());
    return SQLITE_ERROR;
}

template <typename F> int guarded(sqlite3_vtab* vtab, F&& work) {
    try {
        work();
        return SQLITE_OK;
    } catch (const std::exception& e) {
        return fail(vtab, e);
    }
}

// xCreate and xConnect: argv[3] names the source; declares its columns.
int connect(sqlite3* db, void* aux, int argc, const char* const* argv, sqlite3_vtab** out,
            char** error) {
    auto* lookup = static_cast<TableModule::Lookup*>(aux);
    TableSource* source = argc > 3 ? (*lookup)(QString::fromUtf8(argv[3])) : nullptr;
    if (!source) {
        *error = sqlite3_mprintf("unknown table file");
        return SQLITE_ERROR;
    }
    try {
        if (sqlite3_declare_vtab(db, source->schema().toUtf8().constData()) != SQLITE_OK)
            throw Error(QString::fromUtf8(sqlite3_errmsg(db)));
    } catch (const std::exception& e) {
        *error = sqlite3_mprintf("%s", errorMessage(e).toUtf8().constData());
        return SQLITE_ERROR;
    }
    auto* table = new Table{};
    table->source = source;
    *out = &table->base;
    return SQLITE_OK;
}

// xBestIndex: every scan reads the whole file; SQLite filters. The cost tells the planner
// to put the smaller table outside in a join.
int bestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info) {
    const double rows = static_cast<double>(sourceOf(vtab).lastRowid()) + 1;
    info->estimatedCost = rows;
    info->estimatedRows = static_cast<sqlite3_int64>(rows);
    return SQLITE_OK;
}

// xDisconnect and xDestroy: the source belongs to the engine, only the wrapper goes.
int disconnect(sqlite3_vtab* vtab) {
    sqlite3_free(vtab->zErrMsg);
    delete reinterpret_cast<Table*>(vtab);
    return SQLITE_OK;
}

// xOpen: a new scan; it first takes in what other programs wrote to the file.
int open(sqlite3_vtab* vtab, sqlite3_vtab_cursor** out) {
    auto* cursor = new Cursor{};
    const int rc = guarded(vtab, [&] { sourceOf(vtab).refreshWhenIdle(); });
    *out = &cursor->base;
    return rc;
}

// xClose
int close(sqlite3_vtab_cursor* cursor) {
    delete reinterpret_cast<Cursor*>(cursor);
    return SQLITE_OK;
}

void skipDeleted(Cursor* c, const TableSource& source) {
    while (c->rowid <= c->last && !source.exists(c->rowid))
        ++c->rowid;
}

// xFilter: starts the scan at the first row.
int filter(sqlite3_vtab_cursor* cursor, int, const char*, int, sqlite3_value**) {
    auto* c = reinterpret_cast<Cursor*>(cursor);
    const TableSource& source = sourceOf(cursor->pVtab);
    c->rowid = 1;
    c->last = source.lastRowid();
    skipDeleted(c, source);
    return SQLITE_OK;
}

// xNext
int next(sqlite3_vtab_cursor* cursor) {
    auto* c = reinterpret_cast<Cursor*>(cursor);
    ++c->rowid;
    skipDeleted(c, sourceOf(cursor->pVtab));
    return SQLITE_OK;
}

// xEof
int eof(sqlite3_vtab_cursor* cursor) {
    const auto* c = reinterpret_cast<Cursor*>(cursor);
    return c->rowid > c->last ? 1 : 0;
}

// xColumn: one value of the current row; a broken record reports the file's error.
int column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int field) {
    const auto* c = reinterpret_cast<Cursor*>(cursor);
    return guarded(cursor->pVtab, [&] {
        SqlValue::setResult(context, sourceOf(cursor->pVtab).value(c->rowid, field));
    });
}

// xRowid
int rowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* out) {
    *out = reinterpret_cast<Cursor*>(cursor)->rowid;
    return SQLITE_OK;
}

// xUpdate: insert, update or delete one row; the change waits for the commit.
int update(sqlite3_vtab* vtab, int argc, sqlite3_value** argv, sqlite3_int64* newRowid) {
    TableSource& source = sourceOf(vtab);
    return guarded(vtab, [&] {
        if (argc == 1) {
            source.remove(sqlite3_value_int64(argv[0]));
            return;
        }
        if (sqlite3_value_type(argv[1]) != SQLITE_NULL &&
            (sqlite3_value_type(argv[0]) == SQLITE_NULL ||
             sqlite3_value_int64(argv[0]) != sqlite3_value_int64(argv[1])))
            throw Error(QStringLiteral("Číslo řádku (rowid) nelze měnit ani zadávat."));
        QList<QVariant> values;
        for (int f = 0; f < source.fields().size(); ++f)
            values.append(SqlValue::toField(argv[2 + f], source.fields().at(f)));
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
            *newRowid = source.insert(std::move(values));
        else
            source.update(sqlite3_value_int64(argv[0]), std::move(values));
    });
}

// xBegin: nothing to do, changes are gathered from the first xUpdate on.
int begin(sqlite3_vtab*) {
    return SQLITE_OK;
}

// xSync: the first phase of the commit writes the file; a failure here rolls the whole
// transaction back.
int sync(sqlite3_vtab* vtab) {
    return guarded(vtab, [&] { sourceOf(vtab).commit(); });
}

// xCommit: the file was written in xSync.
int commit(sqlite3_vtab*) {
    return SQLITE_OK;
}

// xRollback: the waiting changes are dropped; the file was never touched.
int rollback(sqlite3_vtab* vtab) {
    sourceOf(vtab).rollback();
    return SQLITE_OK;
}

// xRename: table names follow the files; renaming is refused.
int rename(sqlite3_vtab* vtab, const char*) {
    vtab->zErrMsg = sqlite3_mprintf("%s", "Tabulku souboru nelze přejmenovat.");
    return SQLITE_ERROR;
}

// xSavepoint, xRelease, xRollbackTo: statement rollback inside an open transaction.
int savepoint(sqlite3_vtab* vtab, int level) {
    sourceOf(vtab).savepoint(level);
    return SQLITE_OK;
}

int release(sqlite3_vtab* vtab, int level) {
    sourceOf(vtab).release(level);
    return SQLITE_OK;
}

int rollbackTo(sqlite3_vtab* vtab, int level) {
    sourceOf(vtab).rollbackTo(level);
    return SQLITE_OK;
}

const sqlite3_module Module = {
    2,          // iVersion: savepoints supported
    connect,    // xCreate
    connect,    // xConnect
    bestIndex,  // xBestIndex
    disconnect, // xDisconnect
    disconnect, // xDestroy
    open,       // xOpen
    close,      // xClose
    filter,     // xFilter
    next,       // xNext
    eof,        // xEof
    column,     // xColumn
    rowid,      // xRowid
    update,     // xUpdate
    begin,      // xBegin
    sync,       // xSync
    commit,     // xCommit
    rollback,   // xRollback
    nullptr,    // xFindFunction: no overloaded functions
    rename,     // xRename
    savepoint,  // xSavepoint
    release,    // xRelease
    rollbackTo, // xRollbackTo
    nullptr,    // xShadowName
};

} // namespace

void TableModule::install(sqlite3* db, Lookup* lookup) {
    sqlite3_create_module_v2(db, "tablefile", &Module, lookup, nullptr);
}
