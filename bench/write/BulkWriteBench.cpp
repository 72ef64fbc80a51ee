// SPDX-License-Identifier: GPL-3.0-or-later
// `update ... set POCET = POCET + 1` over every record of a 1,000,000-record dBASE table
// (journaled, synced), and SQLite doing the same to an imported copy of the table in its
// own file (its rollback journal, synchronous=FULL: the same promise).
#include "bench/BenchTable.h"
#include "db/DbfTable.h"
#include "db/sql/SqlEngine.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Times the same whole-table update once through SqlEngine and once through SQLite. Each iteration
// starts from an untouched copy, made while the clock is paused, because the update changes its
// input. Opening the engine or database counts towards the measured time. The SQLite source is
// imported before its timed loop and kept for later runs.
constexpr qint64 Records = 1000000;

QString workDir() {
    const QString dir = QDir::temp().filePath(QStringLiteral("datoskop-bench-write"));
    QDir().mkpath(dir);
    return dir;
}

/// A fresh copy of the generated table as BENCH.DBF in the work directory.
void copyTable() {
    const QString target = workDir() + QStringLiteral("/BENCH.DBF");
    // QFile::copy refuses to overwrite, so the table changed by the previous iteration has to go
    // first.
    QFile::remove(target);
    QFile::copy(BenchTable::path(Records, QStringLiteral(DATOSKOP_GENDBF)), target);
}

void UpdateEveryRecord(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        copyTable();
        state.ResumeTiming();
        // The engine lives for one iteration, so it is destroyed before the next copyTable()
        // replaces the file under it.
        SqlEngine engine(workDir());
        if (engine.execute(QStringLiteral("update BENCH set POCET = POCET + 1")) != Records)
            state.SkipWithError("wrong count of changed records");
    }
}
BENCHMARK(UpdateEveryRecord)->Unit(benchmark::kMillisecond)->Iterations(3);

void check(sqlite3* db, int rc, benchmark::State& state) {
    if (rc != SQLITE_OK)
        state.SkipWithError(sqlite3_errmsg(db));
}

/// The table imported into an SQLite database file, made once.
QString importedCopy(benchmark::State& state) {
    const QString path = QDir::temp().filePath(QStringLiteral("datoskop-bench-write.sqlite"));
    // A file from an earlier run is used as it stands; after changing Records or the columns,
    // delete it to force a new import.
    if (QFile::exists(path))
        return path;
    DbfTable table(BenchTable::path(Records, QStringLiteral(DATOSKOP_GENDBF)), false);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    // The trailing "begin" puts all the inserts into one transaction, ended by the commit below;
    // otherwise each row would be committed on its own.
    check(db,
          sqlite3_exec(db,
                       "create table BENCH (ID integer, JMENO text, MESTO text, DATUM text, "
                       "CASTKA real, POCET integer, PLATI integer, POZNAMKA text); begin",
                       nullptr, nullptr, nullptr),
          state);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "insert into BENCH values (?, ?, ?, ?, ?, ?, ?, ?)", -1, &insert,
                       nullptr);
    for (qint64 row = 0; row < table.recordCount(); ++row) {
        for (int f = 0; f < 8; ++f) {
            // Every value is bound as text; the column's affinity turns numeric text into a
            // number, so "5" in POCET is stored as the integer 5.
            const QByteArray text = table.value(row, f).toString().toUtf8();
            // SQLite numbers parameters from 1, hence f + 1. SQLITE_TRANSIENT makes it copy the
            // bytes, since text is gone before the step.
            sqlite3_bind_text(insert, f + 1, text.constData(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        // A stepped statement must be reset before it can take the next row's values.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(db, sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), state);
    sqlite3_close(db);
    return path;
}

void SqliteUpdateImportedCopy(benchmark::State& state) {
    const QString source = importedCopy(state);
    const QString copy = workDir() + QStringLiteral("/bench.sqlite");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copy);
        QFile::copy(source, copy);
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(copy).constData(), &db);
        check(db,
              sqlite3_exec(db, "pragma synchronous=full; update BENCH set POCET = POCET + 1",
                           nullptr, nullptr, nullptr),
              state);
        sqlite3_close(db);
    }
}
BENCHMARK(SqliteUpdateImportedCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
