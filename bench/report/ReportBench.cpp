// SPDX-License-Identifier: GPL-3.0-or-later
// Building a report of 100,000 records × 8 fields into the sheet the way "Tisk vysledku"
// does: from a query over a generated dBASE table, into a hidden viewer, with the progress
// window shown; and the sheet's memory per filled cell.
#include "bench/report/GeneratedDataset.h"
#include "report/FormSestavaU.h"
#include "report/WindowProgress.h"
#include "report/writer/BuildReport.h"
#include "report/writer/RecordWriter.h"
#include "report/writer/ReportProgress.h"

#include "components/query/TKvQuery.h"
#include "sheet/TF1Book.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int Records = 100000;

/// The generated table's directory (made once by datoskop-gendbf); empty without it.
QString tableDir() {
    static QTemporaryDir dir;
    static const bool made = [] {
#ifdef DATOSKOP_GENDBF
        return QProcess::execute(QStringLiteral(DATOSKOP_GENDBF),
                                 {QString::number(Records), dir.filePath("BENCH.DBF")}) == 0;
#else
        return false;
#endif
    }();
    return made ? dir.path() : QString();
}

std::unique_ptr<TKvQuery> openQuery() {
    auto query = std::make_unique<TKvQuery>();
    query->setDatabaseName(tableDir());
    query->setSQL({QStringLiteral("select * from BENCH.DBF")});
    query->Open();
    return query;
}

std::size_t allocated() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The whole build: a fresh hidden viewer, the progress window shown and stepped per record.
void BM_QueryReport_100k(benchmark::State& state) {
    if (tableDir().isEmpty()) {
        state.SkipWithError("datoskop-gendbf is not built");
        return;
    }
    auto query = openQuery();
    query->dataset()->recordCount();
    for (auto _ : state) {
        TFormSestava form;
        WindowProgress progress;
        buildReport(*query->dataset(), form.report(), progress, QString(), QString());
        state.PauseTiming(); // destroying the book is not part of the build
        form.close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_QueryReport_100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// The sheet alone: the same kind of records, made up as they are read, into a bare book
// without windows; counts the bytes the book holds per filled cell.
void BM_RecordWriter_100k_Memory(benchmark::State& state) {
    GeneratedDataset data(Records);
    double bytesPerCell = 0;
    for (auto _ : state) {
        auto book = std::make_unique<TF1Book>();
        Report report(*book);
        SilentProgress progress;
        const std::size_t before = allocated();
        RecordWriter(data, report, progress).write(QString(), QString());
        state.PauseTiming();
        bytesPerCell = static_cast<double>(allocated() - before) / (Records * 8.0);
        book.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_cell"] = bytesPerCell;
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_RecordWriter_100k_Memory)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading alone: every cell's text or amount as the writer reads them, without a sheet,
// to tell the dataset's share of the build from the sheet's.
void BM_ReadRecords_100k(benchmark::State& state) {
    if (tableDir().isEmpty()) {
        state.SkipWithError("datoskop-gendbf is not built");
        return;
    }
    auto query = openQuery();
    Dataset& data = *query->dataset();
    data.recordCount();
    for (auto _ : state) {
        qint64 chars = 0;
        for (data.first(); !data.eof(); data.next())
            for (int i = 0; i < data.fieldCount(); ++i)
                chars += i == 4 ? data.amount(i).count() % 7 : data.text(i).size();
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_ReadRecords_100k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
