// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/TableModule.h"

#include "db/TableChanges.h"
#include "db/sql/ColumnIndex.h"
#include "db/sql/RowOrder.h"
#include "db/sql/ScanPlan.h"
#include "db/sql/SqlValue.h"
#include "db/sql/TableSource.h"
#include "support/Error.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Table {
    sqlite3_vtab base; // must come first: SQLite sees this part
    TableSource* source;
    TableModule::Context* context;
};

struct Cursor {
    sqlite3_vtab_cursor base; // must come first
    qint64 rowid;
    qint64 last;
    bool looked; ///< the scan walks a list of rows (an index lookup, an order)
    std::shared_ptr<const RowOrder::RowIds> matches;  ///< those rows
    size_t next;                                      ///< the next of them
    std::shared_ptr<const RowOrder::Ordered> ordered; ///< the rows in order, with values kept
    quint64 orderedAt; ///< TableSource::valuesChanged() then: a change since makes them stale
    bool readsRecords; ///< the statement reads values the order did not keep
    std::unique_ptr<TableFile::RowPass> pass; ///< a scan of the file's rows in order
    bool passEnded;                           ///< the pass went past the last row
    NumberTest test;     ///< comparisons a row must pass to be given (SQLite checks it again)
    std::string text;    ///< the text of the last value given (SQLite copies it)
    std::string scratch; ///< text of the values tested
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
    auto* context = static_cast<TableModule::Context*>(aux);
    TableSource* source = argc > 3 ? context->lookup(QString::fromUtf8(argv[3])) : nullptr;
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
    table->context = context;
    *out = &table->base;
    return SQLITE_OK;
}

// True when an equality under this collation implies equal index keys.
bool keyedCollation(const char* name) {
    return name && (qstricmp(name, "czech") == 0 || qstricmp(name, "binary") == 0 ||
                    qstricmp(name, "nocase") == 0);
}

// The ORDER BY (or GROUP BY) terms when every one is a column of the table; SQLite passes
// them only when each compares by the column's own collation.
std::optional<std::vector<RowOrder::Term>> orderTerms(const sqlite3_index_info* info) {
    if (info->nOrderBy == 0)
        return std::nullopt;
    std::vector<RowOrder::Term> terms;
    for (int i = 0; i < info->nOrderBy; ++i) {
        const auto& term = info->aOrderBy[i];
        if (term.iColumn < 0)
            return std::nullopt;
        terms.push_back({term.iColumn, term.desc != 0});
    }
    return terms;
}

// The comparison of a constraint the scan can test itself, when it is one.
std::optional<ScanPlan::Comparison::Op> comparisonOp(unsigned char op) {
    using Op = ScanPlan::Comparison::Op;
    switch (op) {
    case SQLITE_INDEX_CONSTRAINT_EQ:
        return Op::Equal;
    case SQLITE_INDEX_CONSTRAINT_LT:
        return Op::Less;
    case SQLITE_INDEX_CONSTRAINT_LE:
        return Op::LessOrEqual;
    case SQLITE_INDEX_CONSTRAINT_GT:
        return Op::Greater;
    case SQLITE_INDEX_CONSTRAINT_GE:
        return Op::GreaterOrEqual;
    default:
        return std::nullopt;
    }
}

// xBestIndex: an equality on a number or text column is offered as a lookup (idxNum = the
// column + 1, its value as the filter's first argument); everything else reads the whole
// file. Comparisons of number columns (=, <, <=, >, >=) go to the scan too, which then skips
// the rows that fail them. SQLite checks every row it gets (omit stays 0), so a lookup or a
// test may give more rows than match.
// The rows come in the order ORDER BY or GROUP BY asks for (the plan in idxStr), so that
// SQLite does not sort them through the collation callback once per comparison.
int bestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info) {
    const TableSource& source = sourceOf(vtab);
    const double rows = static_cast<double>(source.estimatedRows()) + 1;
    info->estimatedCost = rows;
    info->estimatedRows = static_cast<sqlite3_int64>(rows);
    int arguments = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ || c.iColumn < 0 ||
            !ColumnIndex::serves(source.fields().at(c.iColumn).type) ||
            !keyedCollation(sqlite3_vtab_collation(info, i)))
            continue;
        info->idxNum = c.iColumn + 1;
        info->aConstraintUsage[i].argvIndex = ++arguments;
        info->estimatedCost = 10;
        info->estimatedRows = 10;
        break;
    }
    ScanPlan plan;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        const auto op = comparisonOp(c.op);
        if (!c.usable || !op || c.iColumn < 0 || !isNumeric(source.fields().at(c.iColumn).type))
            continue;
        if (info->aConstraintUsage[i].argvIndex == 0)
            info->aConstraintUsage[i].argvIndex = ++arguments;
        plan.comparisons.push_back({c.iColumn, *op, info->aConstraintUsage[i].argvIndex - 1});
    }
    for (int i = 0; i < info->nConstraint; ++i)
        plan.limited = plan.limited || info->aConstraint[i].op == SQLITE_INDEX_CONSTRAINT_LIMIT;
    if (const auto terms = orderTerms(info)) {
        plan.order = *terms;
        info->orderByConsumed = 1;
    }
    plan.columnsUsed = info->colUsed;
    if (const QByteArray text = plan.encode(); !text.isEmpty()) {
        info->idxStr = sqlite3_mprintf("%s", text.constData());
        info->needToFreeIdxStr = 1;
    }
    return SQLITE_OK;
}

// xDisconnect and xDestroy: the source belongs to the engine, only the wrapper goes.
int disconnect(sqlite3_vtab* vtab) {
    sqlite3_free(vtab->zErrMsg);
    delete reinterpret_cast<Table*>(vtab);
    return SQLITE_OK;
}

// xOpen: a new scan; it first takes in what other programs wrote to the file (unless the
// engine reads a result again, which must read the tables as its first run did).
int open(sqlite3_vtab* vtab, sqlite3_vtab_cursor** out) {
    auto* cursor = new Cursor{};
    const Table* table = reinterpret_cast<const Table*>(vtab);
    const int rc = table->context->takeInChanges
                       ? guarded(vtab, [&] { sourceOf(vtab).refreshWhenIdle(); })
                       : SQLITE_OK;
    *out = &cursor->base;
    return rc;
}

// xClose
int close(sqlite3_vtab_cursor* cursor) {
    delete reinterpret_cast<Cursor*>(cursor);
    return SQLITE_OK;
}

// Whether the cursor's row comes from a pass over the file that still gives the values the
// transaction sees (it changed nothing so far).
bool fromPass(const Cursor* c, const TableSource& source) {
    return c->pass && !source.hasChanges();
}

// A value of a row as TypedValue (TableSource::typedValue), from the pass when the row is
// the pass's.
TypedValue typedValueOf(const Cursor* c, const TableSource& source, qint64 rowid, int field,
                        std::string& buffer) {
    return fromPass(c, source) ? c->pass->typedValue(field, buffer)
                               : source.typedValue(rowid, field, buffer);
}

// Whether a row passes the scan's own tests.
bool passes(Cursor* c, const TableSource& source, qint64 rowid) {
    for (const int field : c->test.fields())
        if (!c->test.passes(field, typedValueOf(c, source, rowid, field, c->scratch)))
            return false;
    return true;
}

// How many rows a step skips at most: then it gives a row that failed the tests (SQLite
// rejects it), so that SQLite's progress handler (a stop, the rows counted) runs.
constexpr int SkipsPerStep = 4096;

// Moves to the next row that exists and passes the tests (from the lookup's rows when there
// is one); returns how many rows failed the tests on the way.
qint64 advance(Cursor* c, const TableSource& source) {
    qint64 failed = 0;
    const auto takes = [&](qint64 rowid) {
        if (fromPass(c, source))
            return true; // the pass tested the row
        if (!source.exists(rowid))
            return false;
        if (c->test.isEmpty() || failed >= SkipsPerStep || passes(c, source, rowid))
            return true;
        ++failed;
        return false;
    };
    if (c->pass) {
        do {
            const bool more = c->pass->next();
            failed += c->pass->skipped();
            if (!more) {
                c->passEnded = true;
                break;
            }
            c->rowid = c->pass->row() + 1;
        } while (!takes(c->rowid));
        return failed;
    }
    if (c->looked) {
        c->rowid = c->last + 1;
        while (c->next < c->matches->size()) {
            const qint64 rowid = (*c->matches)[c->next++];
            if (takes(rowid)) {
                c->rowid = rowid;
                break;
            }
        }
        return failed;
    }
    while (c->rowid <= c->last && !takes(c->rowid))
        ++c->rowid;
    return failed;
}

// The index key of a filter value for a column; nothing when no row can be equal to it.
std::optional<ColumnIndex::Key> filterKey(const FieldDef& field, sqlite3_value* value) {
    if (field.type == FieldType::String) {
        if (sqlite3_value_type(value) == SQLITE_NULL)
            return std::nullopt;
        const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(value));
        return ColumnIndex::key(field.type,
                                QString::fromUtf16(text, sqlite3_value_bytes16(value) / 2));
    }
    switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_INTEGER:
        return ColumnIndex::key(field.type, QVariant::fromValue(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return ColumnIndex::key(field.type, sqlite3_value_double(value));
    default:
        return std::nullopt;
    }
}

// The number fields whose values a sort keeps for the rows it orders: every field the
// statement reads other than the first term's (that one is kept anyway), when all are number
// fields and few; else nothing (the rows' records are read anyway).
std::optional<std::vector<int>> keptNumberFields(const TableSource& source, const ScanPlan& plan) {
    constexpr size_t MostKept = 4;
    std::vector<int> kept;
    for (int field = 0; field < source.fields().size(); ++field) {
        if (!plan.uses(field) || field == plan.order.front().field)
            continue;
        if (!isNumeric(source.fields().at(field).type) || kept.size() == MostKept)
            return std::nullopt;
        kept.push_back(field);
    }
    return kept;
}

// The scan's tests of the comparisons with their values (numbers only: see NumberTest).
NumberTest numberTest(const ScanPlan& plan, int argc, sqlite3_value** argv) {
    NumberTest test;
    for (const ScanPlan::Comparison& c : plan.comparisons) {
        if (c.argument >= argc)
            continue;
        sqlite3_value* value = argv[c.argument];
        if (sqlite3_value_type(value) == SQLITE_INTEGER)
            test.addInteger(c.field, c.op, sqlite3_value_int64(value));
        else if (sqlite3_value_type(value) == SQLITE_FLOAT)
            test.addReal(c.field, c.op, sqlite3_value_double(value));
    }
    return test;
}

// xFilter: starts the scan at the first row, or at the first row of an index lookup; with
// an order plan, at the first row of the rows sorted.
int filter(sqlite3_vtab_cursor* cursor, int idxNum, const char* idxStr, int argc,
           sqlite3_value** argv) {
    auto* c = reinterpret_cast<Cursor*>(cursor);
    TableSource& source = sourceOf(cursor->pVtab);
    c->looked = false;
    c->matches.reset();
    c->ordered.reset();
    c->next = 0;
    c->rowid = 1;
    c->last = 0;
    c->pass.reset();
    c->passEnded = false;
    c->test = {};
    return guarded(cursor->pVtab, [&] {
        const std::optional<ScanPlan> plan = ScanPlan::decode(idxStr);
        if (!plan)
            throw Error(
                QStringLiteral("Neznámý plán čtení tabulky: %1").arg(QString::fromUtf8(idxStr)));
        std::optional<RowOrder::RowIds> rows;
        if (idxNum > 0 && argc >= 1) {
            const auto key = filterKey(source.fields().at(idxNum - 1), argv[0]);
            rows = key ? source.lookup(idxNum - 1, *key) : RowOrder::RowIds();
        }
        const std::vector<RowOrder::Term>& terms = plan->order;
        const auto kept = terms.empty() ? std::nullopt : keptNumberFields(source, *plan);
        const std::vector<int> keptFields = kept.value_or(std::vector<int>());
        c->readsRecords = !kept || !plan->comparisons.empty(); // the tests read records
        if (!terms.empty() && rows) {
            std::erase_if(*rows, [&](qint64 rowid) { return !source.exists(rowid); });
            c->ordered = std::make_shared<const RowOrder::Ordered>(
                RowOrder::sort(source, terms, std::move(*rows), keptFields));
        } else if (!terms.empty()) {
            c->ordered = source.orderedRows(terms, keptFields);
        }
        c->orderedAt = source.valuesChanged();
        if (c->ordered) {
            c->matches = std::shared_ptr<const RowOrder::RowIds>(c->ordered, &c->ordered->rowids);
        } else if (rows) {
            c->matches = std::make_shared<const RowOrder::RowIds>(std::move(*rows));
        }
        c->looked = c->matches != nullptr;
        c->test = numberTest(*plan, argc, argv);
        if (!c->looked) {
            // The pass tests the comparisons itself (on a second thread when it reads ahead).
            TableFile::PassOptions options;
            options.test = c->test;
            options.mostSkips = SkipsPerStep;
            options.readAhead = !plan->limited;
            c->pass = source.passOverRows(std::move(options));
        }
        if (!c->looked && !c->pass && !plan->limited)
            source.willReadAll();
        if (!c->pass)
            c->last = source.lastRowid();
        reinterpret_cast<Table*>(cursor->pVtab)->context->rowsRead += advance(c, source);
    });
}

// How many rows ahead a scan in sorted order asks for the records it will read: a row of
// a table sorted by another column lies anywhere in the file.
constexpr size_t PrefetchDistance = 16;

// xNext
int next(sqlite3_vtab_cursor* cursor) {
    auto* c = reinterpret_cast<Cursor*>(cursor);
    const TableSource& source = sourceOf(cursor->pVtab);
    qint64& rowsRead = reinterpret_cast<Table*>(cursor->pVtab)->context->rowsRead;
    ++rowsRead;
    if (c->looked) {
        if (!c->readsRecords)
            c->ordered->prefetch(c->next + PrefetchDistance);
        else if (c->next + PrefetchDistance < c->matches->size())
            source.prefetch((*c->matches)[c->next + PrefetchDistance]);
    } else if (!c->pass) {
        ++c->rowid;
    }
    return guarded(cursor->pVtab, [&] { rowsRead += advance(c, source); });
}

// xEof
int eof(sqlite3_vtab_cursor* cursor) {
    const auto* c = reinterpret_cast<Cursor*>(cursor);
    return (c->pass ? c->passEnded : c->rowid > c->last) ? 1 : 0;
}

// xColumn: one value of the current row, as the sort kept it for rows in order, else
// straight from the record where the table can (TypedValue), else by way of its QVariant; a
// broken record reports the file's error.
int column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int field) {
    auto* c = reinterpret_cast<Cursor*>(cursor);
    if (sqlite3_vtab_nochange(context))
        return SQLITE_OK; // an update leaves the field as it is: xUpdate is told so
    return guarded(cursor->pVtab, [&] {
        const TableSource& source = sourceOf(cursor->pVtab);
        TypedValue v = c->ordered && c->orderedAt == source.valuesChanged()
                           ? c->ordered->value(c->next - 1, field)
                           : TypedValue();
        if (v.kind == TypedValue::Kind::Other)
            v = typedValueOf(c, source, c->rowid, field, c->text);
        switch (v.kind) {
        case TypedValue::Kind::Null:
            return sqlite3_result_null(context);
        case TypedValue::Kind::Integer:
            return sqlite3_result_int64(context, v.integer);
        case TypedValue::Kind::Real:
            return sqlite3_result_double(context, v.real);
        case TypedValue::Kind::Text:
            // Text ending where the buffer's terminating NUL stands and holding no NUL of its
            // own is given as NUL-terminated: SQLite then copies the NUL too and need not
            // enlarge its copy to add one when the text is read back (sqlite3_column_text).
            if (v.text.data() + v.text.size() == c->text.data() + c->text.size() &&
                v.text.size() < 0x7fffffff &&
                std::memchr(v.text.data(), 0, v.text.size()) == nullptr)
                return sqlite3_result_text(context, v.text.data(), -1, SQLITE_TRANSIENT);
            return sqlite3_result_text64(context, v.text.data(), v.text.size(), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
        case TypedValue::Kind::Other:
            return SqlValue::setResult(context, fromPass(c, source)
                                                    ? c->pass->value(field)
                                                    : source.value(c->rowid, field));
        }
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
        // Only the fields the statement sets are kept; the others keep their bytes.
        TableChanges& changes = source.changes();
        changes.begin();
        for (int f = 0; f < source.fields().size(); ++f)
            if (!sqlite3_value_nochange(argv[2 + f]))
                SqlValue::addChange(changes, f, argv[2 + f], source.fields().at(f));
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
            *newRowid = source.insert();
        else
            source.update(sqlite3_value_int64(argv[0]));
    });
}

// xBegin: a statement that writes the table begins; it takes the table's write lock
// before it reads a row.
int begin(sqlite3_vtab* vtab) {
    return guarded(vtab, [&] { sourceOf(vtab).beginWrite(); });
}

// xSync: the first phase of the commit writes the file (journaled); a failure here rolls
// the whole transaction back.
int sync(sqlite3_vtab* vtab) {
    return guarded(vtab, [&] { sourceOf(vtab).commit(); });
}

// xCommit: every table of the transaction is written; the journal goes.
int commit(sqlite3_vtab* vtab) {
    return guarded(vtab, [&] { sourceOf(vtab).finishWrite(); });
}

// xRollback: the waiting changes are dropped, and what xSync wrote is put back.
int rollback(sqlite3_vtab* vtab) {
    return guarded(vtab, [&] { sourceOf(vtab).rollback(); });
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

void TableModule::install(sqlite3* db, Context* context) {
    sqlite3_create_module_v2(db, "tablefile", &Module, context, nullptr);
}
