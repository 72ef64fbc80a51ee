// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and reading a 1,000,000-record dBASE table made by datoskop-gendbf's generator.
#include "bench/BenchTable.h"
#include "db/DbfTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Times the table class against a plain scan of the same file. The three benchmarks share the
// table from benchTable(): one opens it anew in each pass, one keeps it open and decodes all
// fields, and one goes round DbfTable and sums the mapped bytes, as a lower bound for the other
// two.
constexpr qint64 Records = 1000000;

/// The benchmark table, generated once per machine into the temporary directory.
QString benchTable() {
    // The static runs the lookup, and the generator if the file is absent, once per process; later
    // benchmarks reuse the path.
    static const QString path = BenchTable::path(Records, QCoreApplication::applicationDirPath() +
                                                              QStringLiteral("/datoskop-gendbf"));
    return path;
}

void OpenWithCountAndFirstRows(benchmark::State& state) {
    const QString path = benchTable();
    double added = 0;
    for (auto _ : state) {
        const double before = BenchTable::residentBytes();
        DbfTable table(path, false);
        benchmark::DoNotOptimize(table.recordCount());
        for (qint64 row = 0; row < 50; ++row)
            for (int f = 0; f < table.fields().size(); ++f)
                benchmark::DoNotOptimize(table.value(row, f));
        // Read while the table is still open, so its memory is counted. Each pass overwrites the
        // value, and the counter reports the last one.
        added = BenchTable::residentBytes() - before;
    }
    state.counters["added_RSS_MB"] = added / (1024 * 1024);
}
BENCHMARK(OpenWithCountAndFirstRows)->Unit(benchmark::kMillisecond);

void ReadAndDecodeEveryRow(benchmark::State& state) {
    const QString path = benchTable();
    // Opened outside the loop, so that the timing covers only reading and decoding.
    DbfTable table(path, false);
    for (auto _ : state) {
        for (qint64 row = 0; row < table.recordCount(); ++row)
            for (int f = 0; f < table.fields().size(); ++f)
                benchmark::DoNotOptimize(table.value(row, f));
    }
    // Counts records, not fields: each pass adds 1,000,000 items to the reported rate.
    state.SetItemsProcessed(state.iterations() * table.recordCount());
}
BENCHMARK(ReadAndDecodeEveryRow)->Unit(benchmark::kMillisecond);

void RawMappedScan(benchmark::State& state) {
    // The floor: map the file and touch every byte of every record.
    const QString path = benchTable();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    struct stat st {};
    fstat(fd, &st);
    for (auto _ : state) {
        // Mapped and unmapped in every pass, so the time includes the page faults of a fresh
        // mapping.
        void* data = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
        const auto* bytes = static_cast<const unsigned char*>(data);
        unsigned long sum = 0;
        for (off_t i = 0; i < st.st_size; ++i)
            sum += bytes[i];
        // Without a use of the sum the compiler could remove the whole loop.
        benchmark::DoNotOptimize(sum);
        munmap(data, static_cast<size_t>(st.st_size));
    }
    ::close(fd);
}
BENCHMARK(RawMappedScan)->Unit(benchmark::kMillisecond);

} // namespace
