// SPDX-License-Identifier: GPL-3.0-or-later
// How long one screen frame of a large report takes to paint, at several scroll positions,
// zooms and with frozen panes and marks. A frame must stay under 16 ms.
#include "sheet/model/EditBatch.h"
#include "sheet/model/Workbook.h"
#include "sheet/view/SheetFrameBuilder.h"
#include "sheet/view/SheetPainter.h"

#include "sheet/TF1Book.h"
#include "sheet/view/SheetView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int Rows = 16300;
constexpr int Cols = 61;

// A report as the writer builds it: a title, headings with a rule, text and amount
// columns, every seventh row marked.
Workbook& report() {
    static Workbook* book = [] {
        auto* b = new Workbook;
        Sheet& s = b->activeSheet();
        EditBatch batch(*b);
        s.setText(1, 1, QStringLiteral("Přehled plateb za rok 2024"));
        for (int c = 1; c <= Cols; ++c) {
            s.setColumnWidth(c, (c % 3 == 1 ? 14 : 10) * 256);
            s.setText(3, c, QStringLiteral("Sloupec %1").arg(c));
        }
        s.formatRange({3, 1, 3, Cols}, [](CellStyle& st) { st.bottom.style = 1; });
        for (int r = 4; r <= Rows; ++r)
            for (int c = 1; c <= Cols; ++c) {
                if (c % 3 == 1)
                    s.setText(r, c, QStringLiteral("Odběratel %1").arg(r * 7 + c));
                else
                    s.setNumber(r, c, (r * 131 + c * 17) % 100000 / 100.0);
            }
        s.formatRange({4, 2, Rows, Cols},
                      [](CellStyle& st) { st.numberFormat = CellStyle::FormatAmount; });
        for (int r = 4; r <= Rows; r += 7)
            s.formatRange({r, 2, r, 4}, [](CellStyle& st) {
                st.pattern = 18;
                st.patternFore = qRgb(255, 0, 0);
            });
        return b;
    }();
    return *book;
}

void paintFrame(benchmark::State& state, int topRow, int leftCol, int zoom, int fixed) {
    Workbook& book = report();
    Sheet& sheet = book.activeSheet();
    book.setViewScale(zoom);
    sheet.setFixedRows(fixed);
    sheet.setFixedCols(fixed ? 1 : 0);
    sheet.setTopRow(topRow);
    sheet.setLeftCol(leftCol);
    QImage image(1600, 900, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        const SheetFrameBuilder builder(book, sheet, SheetFrameBuilder::screenScale(book, 96));
        const SheetFrame frame = builder.viewFrame(image.size());
        SheetPainter(sheet, frame).paint(painter);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_FrameTop(benchmark::State& s) {
    paintFrame(s, 1, 1, 100, 0);
}
void BM_FrameMiddle(benchmark::State& s) {
    paintFrame(s, 8000, 20, 100, 0);
}
void BM_FrameEnd(benchmark::State& s) {
    paintFrame(s, Rows - 40, 45, 100, 0);
}
void BM_FrameFrozen(benchmark::State& s) {
    paintFrame(s, 9000, 30, 100, 3);
}
void BM_FrameZoom10(benchmark::State& s) {
    paintFrame(s, 5000, 1, 10, 0);
}
void BM_FrameZoom30(benchmark::State& s) {
    paintFrame(s, 5000, 1, 30, 0);
}
void BM_FrameZoom50(benchmark::State& s) {
    paintFrame(s, 5000, 1, 50, 0);
}
void BM_FrameZoom400(benchmark::State& s) {
    paintFrame(s, 5000, 10, 400, 0);
}

BENCHMARK(BM_FrameTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameFrozen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameZoom10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameZoom30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameZoom50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameZoom400)->Unit(benchmark::kMillisecond);

// Cell writes one by one (as marking does) while the view is shown: the view must not
// lay itself out again for each of them.
void BM_WritesUnderAShownView(benchmark::State& state) {
    TF1Book book;
    SheetView view(book);
    view.resize(1600, 900);
    view.show();
    for (auto _ : state) {
        for (int r = 1; r <= 1000; ++r)
            for (int c = 1; c <= 61; ++c) {
                book.SetSelection(r, c, r, c);
                book.SetCellPattern(18, 0x0000FF, 0xFFFFFF);
            }
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * 61000);
}
BENCHMARK(BM_WritesUnderAShownView)->Unit(benchmark::kMillisecond);

} // namespace
