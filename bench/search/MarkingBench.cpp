// SPDX-License-Identifier: GPL-3.0-or-later
// Marking by a number range or a text, clearing the marks and searching a report sheet as
// large as one sheet of a report gets (16,300 rows) with 61 columns: a text column, then
// amounts, a fifth of the cells formatted as amounts.
#include "report/search/CellMatcher.h"
#include "report/search/SheetMarks.h"
#include "report/search/SheetSearch.h"
#include "report/totals/SelectionTotals.h"

#include "sheet/TF1Book.h"
#include "sheet/model/Workbook.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Rows = 16300;
constexpr int Cols = 61;

std::unique_ptr<Workbook> reportSheet() {
    auto book = std::make_unique<Workbook>();
    Sheet& s = book->sheet(1);
    CellStyle amount;
    amount.numberFormat = CellStyle::FormatAmount;
    const std::uint32_t amountStyle = book->internStyle(amount);
    for (int r = 1; r <= Rows; ++r) {
        s.setText(r, 1, QStringLiteral("odběratel %1").arg(r % 500));
        for (int c = 2; c <= Cols; ++c) {
            s.setNumber(r, c, ((r * 31 + c * 17) % 100000) / 100.0);
            if (c % 5 == 0)
                s.setStyleIndex(r, c, amountStyle);
        }
    }
    return book;
}

SearchCondition numbers(double from, double to) {
    SearchCondition c;
    c.HledatOd = Amount::fromDouble(from);
    c.HledatDo = Amount::fromDouble(to);
    return c;
}

SearchCondition text(const QString& needle) {
    SearchCondition c;
    c.VolbaHledani = SearchCondition::Text;
    c.HledanyText = needle;
    return c;
}

void mark(Sheet& s, const SearchCondition& condition, bool hide) {
    CellMatcher matcher(condition);
    benchmark::DoNotOptimize(SheetMarks::mark(s, SheetMarks::markingArea(s), matcher, hide));
}

/// Marks about half of the amounts and hides the rows without a mark.
void BM_MarkNumbers(benchmark::State& state) {
    const auto book = reportSheet();
    Sheet& s = book->sheet(1);
    for (auto _ : state)
        mark(s, numbers(0, 500), true);
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}
BENCHMARK(BM_MarkNumbers)->Unit(benchmark::kMillisecond);

/// For comparison: the same marking cell by cell through the spreadsheet's calls (each cell
/// made the active one, then its fill set), as a control would be driven.
void BM_MarkNumbersCellByCell(benchmark::State& state) {
    TF1Book book;
    book.replaceWorkbook(reportSheet());
    const Sheet& s = book.activeSheet();
    CellMatcher matcher(numbers(0, 500));
    for (auto _ : state) {
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= Cols; ++c) {
                const Cell* cell = s.cell(r, c);
                if (!cell || cell->kind != Cell::Kind::Number)
                    continue;
                book.SetRow(r);
                book.SetCol(c);
                if (matcher.matches(s, r, *cell))
                    book.SetCellPattern(18, 0x0000FF, 0xFFFFFF);
                else
                    book.SetCellPattern(0, 0xFFFFFF, 0xFFFFFF);
            }
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}
BENCHMARK(BM_MarkNumbersCellByCell)->Unit(benchmark::kMillisecond)->Iterations(1);

/// A text in the text column; every cell of the sheet is set again.
void BM_MarkText(benchmark::State& state) {
    const auto book = reportSheet();
    Sheet& s = book->sheet(1);
    for (auto _ : state)
        mark(s, text(QStringLiteral("TEL 42")), false);
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}
BENCHMARK(BM_MarkText)->Unit(benchmark::kMillisecond);

/// A text that may occur in the amounts' texts, so every number is written out.
void BM_MarkTextInNumbers(benchmark::State& state) {
    const auto book = reportSheet();
    Sheet& s = book->sheet(1);
    for (auto _ : state)
        mark(s, text(QStringLiteral("12,5")), false);
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}
BENCHMARK(BM_MarkTextInNumbers)->Unit(benchmark::kMillisecond);

/// Removing the marks of a sheet whose every amount is marked and half its rows hidden.
void BM_ClearMarks(benchmark::State& state) {
    const auto book = reportSheet();
    Sheet& s = book->sheet(1);
    for (auto _ : state) {
        state.PauseTiming();
        mark(s, numbers(0, 1000), false);
        for (int r = 1; r <= Rows; r += 2)
            s.setRowHidden(r, true);
        state.ResumeTiming();
        SheetMarks::clear(s);
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}
BENCHMARK(BM_ClearMarks)->Unit(benchmark::kMillisecond);

/// A search that finds nothing: every cell is tested.
void BM_FindNothing(benchmark::State& state) {
    const auto book = reportSheet();
    const Sheet& s = book->sheet(1);
    for (auto _ : state) {
        CellMatcher matcher(numbers(-2, -1));
        benchmark::DoNotOptimize(SheetSearch::find(s, matcher, {1, 1}, Rows, Cols));
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}
BENCHMARK(BM_FindNothing)->Unit(benchmark::kMillisecond);

/// Totals of whole columns selected (every used row).
void BM_TotalsOfWholeColumns(benchmark::State& state) {
    const auto book = reportSheet();
    Sheet& s = book->sheet(1);
    s.setSelection({1, 1, Sheet::MaxRow, Cols});
    for (auto _ : state)
        benchmark::DoNotOptimize(SelectionTotals::of(s));
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}
BENCHMARK(BM_TotalsOfWholeColumns)->Unit(benchmark::kMillisecond);

} // namespace
