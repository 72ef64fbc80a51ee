// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and reading back a report of 100,000 records × 8 fields (1.6 million cells with
// the headings and the totals) as the report writer lays it out: a new sheet every 16,300
// rows, texts and amounts, a rule under the headings, a SUM under each amount column.
#include "sheet/files/text/TextExport.h"
#include "sheet/files/xls/XlsReader.h"
#include "sheet/files/xls/XlsWriter.h"
#include "sheet/files/xlsx/XlsxReader.h"
#include "sheet/files/xlsx/XlsxWriter.h"
#include "sheet/model/EditBatch.h"
#include "sheet/model/Workbook.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include <sys/resource.h>

namespace {

constexpr int Fields = 8;
constexpr int RowsPerSheet = 16300;
constexpr int FirstDataRow = 5;

std::unique_ptr<Workbook> makeReport(int records) {
    auto book = std::make_unique<Workbook>();
    EditBatch batch(*book);
    const int sheets = (records + RowsPerSheet - 1) / RowsPerSheet;
    if (sheets > 1)
        book->insertSheets(2, sheets - 1);
    const std::uint32_t amount = book->internStyle([] {
        CellStyle s;
        s.numberFormat = CellStyle::FormatAmount;
        s.hAlign = CellStyle::Right;
        return s;
    }());
    const std::uint32_t heading = book->internStyle([] {
        CellStyle s;
        s.hAlign = CellStyle::Center;
        s.bottom = {1, 0xFF000000};
        return s;
    }());
    int record = 0;
    for (int s = 1; s <= sheets; ++s) {
        Sheet& sheet = book->sheet(s);
        sheet.setText(1, 1, QStringLiteral("Přehled pohybů na skladě"));
        for (int c = 1; c <= Fields; ++c) {
            sheet.setColumnWidth(c, (c % 2 ? 12 : 20) * 256);
            sheet.setText(3, c, QStringLiteral("Pole %1").arg(c));
            sheet.setStyleIndex(3, c, heading);
        }
        int row = FirstDataRow;
        for (; row < FirstDataRow + RowsPerSheet && record < records; ++row, ++record) {
            for (int c = 1; c <= Fields; ++c) {
                if (c % 2) {
                    sheet.setText(row, c, QStringLiteral("Zboží č. %1").arg(record % 5000));
                } else {
                    sheet.setNumber(row, c, (record * 37 % 100000) / 100.0 + c);
                    sheet.setStyleIndex(row, c, amount);
                }
            }
        }
        for (int c = 2; c <= Fields; c += 2) {
            sheet.setFormula(row, c,
                             QStringLiteral("SUM(%1%2:%1%3)")
                                 .arg(QChar(u'A' + c - 1))
                                 .arg(FirstDataRow)
                                 .arg(row - 1));
            sheet.setStyleIndex(row, c, amount);
        }
    }
    book->recalculate();
    return book;
}

/// The report of 100,000 records, made once.
const Workbook& report() {
    static const std::unique_ptr<Workbook> book = makeReport(100000);
    return *book;
}

/// Peak resident memory of the process so far, in MB.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// To a file, as users save: an image in memory would time libgsf's growing buffer.
void SaveXls(benchmark::State& state) {
    const Workbook& book = report();
    QTemporaryDir dir;
    for (auto _ : state)
        XlsWriter::save(book, dir.filePath(QStringLiteral("sestava.xls")));
}
BENCHMARK(SaveXls)->Unit(benchmark::kMillisecond);

void SaveXlsx(benchmark::State& state) {
    const Workbook& book = report();
    QTemporaryDir dir;
    for (auto _ : state)
        XlsxWriter::save(book, dir.filePath(QStringLiteral("sestava.xlsx")));
}
BENCHMARK(SaveXlsx)->Unit(benchmark::kMillisecond);

void SaveText(benchmark::State& state) {
    Workbook& book = const_cast<Workbook&>(report());
    for (auto _ : state)
        benchmark::DoNotOptimize(TextExport::textBytes(book, false));
}
BENCHMARK(SaveText)->Unit(benchmark::kMillisecond);

void ReadXls(benchmark::State& state) {
    const QByteArray bytes = XlsWriter::toBytes(report());
    for (auto _ : state)
        benchmark::DoNotOptimize(XlsReader::fromBytes(bytes, QStringLiteral("sestava.xls")));
}
BENCHMARK(ReadXls)->Unit(benchmark::kMillisecond);

void ReadXlsx(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sestava.xlsx"));
    XlsxWriter::save(report(), path);
    for (auto _ : state)
        benchmark::DoNotOptimize(XlsxReader::fromFile(path));
}
BENCHMARK(ReadXlsx)->Unit(benchmark::kMillisecond);

// A million records in 62 sheets as .xls, every row kept; the peak memory includes the
// workbook itself.
void SaveXlsMillion(benchmark::State& state) {
    const auto book = makeReport(1000000);
    state.counters["book_MB"] = peakMegabytes();
    QTemporaryDir dir;
    for (auto _ : state)
        XlsWriter::save(*book, dir.filePath(QStringLiteral("sestava.xls")));
    state.counters["sheets"] = book->sheetCount();
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(SaveXlsMillion)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
