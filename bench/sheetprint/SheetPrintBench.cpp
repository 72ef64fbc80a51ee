// SPDX-License-Identifier: GPL-3.0-or-later
// How long the pages of a full report sheet (16,300 rows × 8 columns, the rows of one
// sheet of a report) take to compute, and to print into a PDF file. Targets: under 50 ms
// and under 5 s.
#include "sheet/model/EditBatch.h"
#include "sheet/model/Workbook.h"
#include "sheet/print/BookPrint.h"
#include "sheet/print/PagePainter.h"
#include "sheet/print/PrintPlan.h"

#include <QDir>
#include <QFile>
#include <QPageSize>

#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 16300;
constexpr int Cols = 8;

// A report as the writer builds it: a title, headings with a rule, text and amount
// columns, a header and footer with page numbers, grid lines.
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
        PrintSettings p = s.print();
        p.header = QStringLiteral("&LPřehled plateb&RStrana &P z &N");
        p.footer = QStringLiteral("&C&D &T");
        p.gridLines = true;
        s.setPrint(p);
        return b;
    }();
    return *book;
}

void Paginate(benchmark::State& state) {
    const Workbook& book = report();
    const PageMetrics metrics = PagePainter::metrics(book, BookPrint::PdfDpi);
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Inch);
    int pages = 0;
    for (auto _ : state) {
        const PrintPlan plan(book, metrics, a4);
        pages = plan.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(Paginate)->Unit(benchmark::kMillisecond);

void PrintToPdf(benchmark::State& state) {
    const Workbook& book = report();
    const QString path = QDir::temp().filePath(QStringLiteral("datoskop-bench-print.pdf"));
    for (auto _ : state)
        BookPrint::toPdf(book, path);
    state.counters["MB"] = QFile(path).size() / 1e6;
    QFile::remove(path);
}
BENCHMARK(PrintToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
