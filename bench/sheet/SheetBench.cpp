// SPDX-License-Identifier: GPL-3.0-or-later
// Writing report-sized books through TF1Book: speed (cells per second) and memory per cell.
#include "report/core/Report.h"
#include "sheet/TF1Book.h"

#include <QCoreApplication>
#include <QLocale>

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

constexpr int Cells = 1'600'000;
constexpr int Columns = 8;
constexpr int RowsPerSheet = 16300;

/// Writes Cells numbers row by row, a new sheet every RowsPerSheet rows, as the writer does.
template <typename Write> void fillBook(TF1Book& c1, Write write) {
    EditBatch batch(c1.workbook());
    int row = 0;
    for (int i = 0; i < Cells; i += Columns) {
        if (++row > RowsPerSheet) {
            c1.InsertSheets(c1.NumSheets() + 1, 1);
            c1.SetSheet(c1.NumSheets());
            row = 1;
        }
        for (int col = 1; col <= Columns; ++col)
            write(row, col, i + col);
    }
}

void BM_SetCellNumber(benchmark::State& state) {
    for (auto _ : state) {
        TF1Book c1;
        fillBook(c1, [&](int row, int col, int n) { c1.SetCellNumber(row, col, n * 0.25); });
        benchmark::DoNotOptimize(c1.LastRow());
    }
    state.SetItemsProcessed(state.iterations() * Cells);
}
BENCHMARK(BM_SetCellNumber)->Unit(benchmark::kMillisecond);

void BM_SetCellText(benchmark::State& state) {
    // Report texts repeat (names, codes): one distinct text in 16.
    QStringList texts;
    for (int i = 0; i < Cells / 16; ++i)
        texts << QStringLiteral("Položka %1").arg(i);
    for (auto _ : state) {
        TF1Book c1;
        fillBook(c1, [&](int row, int col, int n) {
            c1.SetCellText(row, col, texts[(n * 7) % texts.size()]);
        });
        benchmark::DoNotOptimize(c1.LastRow());
    }
    state.SetItemsProcessed(state.iterations() * Cells);
}
BENCHMARK(BM_SetCellText)->Unit(benchmark::kMillisecond);

/// The builder's full path per cell: selection, current cell, alignment, value, format.
void BM_ReportVlozCislo(benchmark::State& state) {
    for (auto _ : state) {
        TF1Book c1;
        Report report(c1);
        fillBook(c1, [&](int row, int col, int n) {
            report.VlozCislo(row, col, Report::Right, Amount::fromCount(n * 2500), false);
        });
        benchmark::DoNotOptimize(c1.LastRow());
    }
    state.SetItemsProcessed(state.iterations() * Cells);
}
BENCHMARK(BM_ReportVlozCislo)->Unit(benchmark::kMillisecond);

/// Reading cells as shown (text export, painting): amounts, General numbers and texts.
void BM_CellFormattedText(benchmark::State& state) {
    TF1Book c1;
    Report report(c1);
    constexpr int Rows = 16300;
    {
        EditBatch batch(c1.workbook());
        for (int row = 1; row <= Rows; ++row) {
            report.VlozCislo(row, 1, Report::Right, Amount::fromCount(row * 12345), false);
            c1.SetCellNumber(row, 2, row * 0.5);
            c1.SetCellText(row, 3, QStringLiteral("Položka"));
        }
    }
    for (auto _ : state) {
        qsizetype length = 0;
        for (int row = 1; row <= Rows; ++row)
            for (int col = 1; col <= 3; ++col)
                length += c1.CellFormattedText(row, col).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * Rows * 3);
}
BENCHMARK(BM_CellFormattedText)->Unit(benchmark::kMillisecond);

/// Heap bytes the book holds per filled number cell (all sheets, rows and tables).
void BM_MemoryPerNumberCell(benchmark::State& state) {
    double perCell = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        auto c1 = std::make_unique<TF1Book>();
        fillBook(*c1, [&](int row, int col, int n) { c1->SetCellNumber(row, col, n); });
        const size_t after = mallinfo2().uordblks;
        perCell = static_cast<double>(after - before) / Cells;
    }
    state.counters["bytes_per_cell"] = perCell;
}
BENCHMARK(BM_MemoryPerNumberCell)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
