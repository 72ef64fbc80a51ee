// SPDX-License-Identifier: GPL-3.0-or-later
// Scrolling the data grid over a 1,000,000-record dBASE table made by datoskop-gendbf: the
// time to paint one frame at places all over the table, and the memory that costs.
#include "bench/BenchTable.h"
#include "components/grid/TKvDbGrid.h"
#include "db/sql/TableDataset.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr qint64 Records = 1000000;

QString benchTable() {
    static const QString path = BenchTable::path(Records, QCoreApplication::applicationDirPath() +
                                                              "/../db/datoskop-gendbf");
    return path;
}

/// A full-screen grid over the table.
struct Screen {
    Screen() {
        const QString path = benchTable();
        table = TableDataset::open(QFileInfo(path).path(), QFileInfo(path).fileName());
        grid.resize(1280, 800);
        grid.setDataset(table.get());
        grid.show();
        QApplication::processEvents();
    }
    void paint() { grid.viewport()->render(&frame); }

    std::unique_ptr<TableDataset> table;
    TKvDbGrid grid;
    QImage frame{1280, 800, QImage::Format_ARGB32_Premultiplied};
};

void OpenAndPaintTheFirstScreen(benchmark::State& state) {
    benchTable();
    for (auto _ : state) {
        Screen screen;
        screen.paint();
        benchmark::DoNotOptimize(screen.frame.bits());
    }
}
BENCHMARK(OpenAndPaintTheFirstScreen)->Unit(benchmark::kMillisecond);

// The grid's part alone: a table already open is shown and its first screen painted.
void ShowAnOpenTable(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.grid.setDataset(nullptr);
        screen.grid.setDataset(screen.table.get());
        screen.paint();
        benchmark::DoNotOptimize(screen.frame.bits());
    }
}
BENCHMARK(ShowAnOpenTable)->Unit(benchmark::kMillisecond);

// One frame after a page down, at places spread over the whole table (so no page is
// painted from a warm cache twice in a row).
void FrameWhileScrolling(benchmark::State& state) {
    Screen screen;
    QScrollBar* bar = screen.grid.verticalScrollBar();
    const double before = BenchTable::residentBytes();
    qint64 position = 0;
    for (auto _ : state) {
        position = (position + bar->pageStep() * 997) % (bar->maximum() + 1);
        bar->setValue(static_cast<int>(position));
        screen.paint();
        benchmark::DoNotOptimize(screen.frame.bits());
    }
    state.counters["rows"] = static_cast<double>(screen.grid.model()->rowCount());
    state.counters["added_RSS_MB"] = (BenchTable::residentBytes() - before) / (1024 * 1024);
}
BENCHMARK(FrameWhileScrolling)->Unit(benchmark::kMillisecond);

// Paging down from the top to the bottom in steps of 1000 rows, as a held-down scroll bar
// does: the mean and the slowest frame.
void ScrollTopToBottom(benchmark::State& state) {
    Screen screen;
    QScrollBar* bar = screen.grid.verticalScrollBar();
    double total = 0;
    double slowest = 0;
    int frames = 0;
    for (auto _ : state) {
        for (int value = 0; value <= bar->maximum(); value += 1000, ++frames) {
            const auto start = std::chrono::steady_clock::now();
            bar->setValue(value);
            screen.paint();
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            total += took.count();
            slowest = std::max(slowest, took.count());
        }
    }
    state.counters["frames"] = frames;
    state.counters["mean_frame_ms"] = total / std::max(frames, 1);
    state.counters["slowest_frame_ms"] = slowest;
}
BENCHMARK(ScrollTopToBottom)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
