// SPDX-License-Identifier: GPL-3.0-or-later
// SQL over a 1,000,000-record dBASE table, side by side with a plain scan of the same file.
#include "cli/CsvWriter.h"
#include "db/TableFile.h"
#include "db/sql/QueryDataset.h"
#include "db/sql/SqlEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 Records = 1000000;

/// A directory holding only the benchmark table BENCH.DBF, generated once per machine.
QString benchDir() {
    static const QString dir = [] {
        const QString path = QDir::temp().filePath(QStringLiteral("datoskop-bench-sql"));
        const QString file = path + QStringLiteral("/BENCH.DBF");
        QDir().mkpath(path);
        if (!QFile::exists(file)) {
#ifdef DATOSKOP_GENDBF
            QProcess::execute(QStringLiteral(DATOSKOP_GENDBF), {QString::number(Records), file});
#endif
        }
        return path;
    }();
    return dir;
}

std::shared_ptr<SqlEngine> engine() {
    return std::make_shared<SqlEngine>(benchDir());
}

void SelectStarFirstRows(benchmark::State& state) {
    const auto sql = engine();
    for (auto _ : state) {
        QueryDataset result(sql, QStringLiteral("select * from BENCH.DBF"));
        for (qint64 row = 0; row < 50; ++row)
            for (int f = 0; f < result.fieldCount(); ++f)
                benchmark::DoNotOptimize(result.text(row, f));
    }
}
BENCHMARK(SelectStarFirstRows)->Unit(benchmark::kMillisecond);

void SelectStarRecordCount(benchmark::State& state) {
    const auto sql = engine();
    for (auto _ : state) {
        QueryDataset result(sql, QStringLiteral("select * from BENCH.DBF"));
        if (result.recordCount() != Records)
            state.SkipWithError("wrong record count");
    }
}
BENCHMARK(SelectStarRecordCount)->Unit(benchmark::kMillisecond);

// The grid dragged to the end of the result, then scrolled back a thousand rows.
void SelectStarLastRowsThenBack(benchmark::State& state) {
    const auto sql = engine();
    for (auto _ : state) {
        QueryDataset result(sql, QStringLiteral("select * from BENCH.DBF"));
        const qint64 last = result.recordCount() - 1;
        for (qint64 row = last; row > last - 1000; --row)
            benchmark::DoNotOptimize(result.text(row, 1));
    }
}
BENCHMARK(SelectStarLastRowsThenBack)->Unit(benchmark::kMillisecond);

void GroupBySum(benchmark::State& state) {
    const auto sql = engine();
    for (auto _ : state) {
        QueryDataset result(sql, QStringLiteral("select MESTO, sum(CASTKA), count(*) "
                                                "from BENCH.DBF group by MESTO"));
        benchmark::DoNotOptimize(result.recordCount());
    }
}
BENCHMARK(GroupBySum)->Unit(benchmark::kMillisecond);

void WhereFilterToCsv(benchmark::State& state) {
    const auto sql = engine();
    qint64 bytes = 0;
    for (auto _ : state) {
        QueryDataset result(sql, QStringLiteral("select * from BENCH.DBF where POCET = 7"));
        QString csv;
        QTextStream out(&csv);
        CsvWriter::write(result, out);
        out.flush();
        bytes = csv.size();
    }
    state.counters["csv_chars"] = static_cast<double>(bytes);
}
BENCHMARK(WhereFilterToCsv)->Unit(benchmark::kMillisecond);

// A join whose inner side is the million-record table: lookups instead of scans.
void JoinThousandIntoMillion(benchmark::State& state) {
    const auto sql = engine();
    for (auto _ : state) {
        QueryDataset result(sql, QStringLiteral("select count(*), sum(b.CASTKA) from "
                                                "(select * from BENCH limit 1000) a "
                                                "join BENCH b on b.ID = a.ID"));
        benchmark::DoNotOptimize(result.value(0, 0));
    }
}
BENCHMARK(JoinThousandIntoMillion)->Unit(benchmark::kMillisecond);

// The same sum by town as GroupBySum, read straight from the table file: the floor the SQL
// layer adds to.
void RawScanGroupBySum(benchmark::State& state) {
    const auto table = openTableFile(benchDir() + QStringLiteral("/BENCH.DBF"));
    for (auto _ : state) {
        QHash<QString, double> sums;
        for (qint64 row = 0; row < table->recordCount(); ++row)
            sums[table->value(row, 2).toString()] += table->value(row, 4).toDouble();
        benchmark::DoNotOptimize(sums);
    }
}
BENCHMARK(RawScanGroupBySum)->Unit(benchmark::kMillisecond);

// The filter of WhereFilterToCsv straight from the file (the test only, no output).
void RawScanWhereFilter(benchmark::State& state) {
    const auto table = openTableFile(benchDir() + QStringLiteral("/BENCH.DBF"));
    for (auto _ : state) {
        qint64 hits = 0;
        for (qint64 row = 0; row < table->recordCount(); ++row)
            hits += table->value(row, 5).toLongLong() == 7;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(RawScanWhereFilter)->Unit(benchmark::kMillisecond);

} // namespace
