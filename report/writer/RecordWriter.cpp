// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/RecordWriter.h"

#include "report/core/Report.h"
#include "report/writer/ReportProgress.h"

#include "db/sql/Dataset.h"
#include "sheet/TF1Book.h"

#include <algorithm>
#include <optional>

namespace {
/// The first record row of the first sheet (under the headings) and of the sheets after it.
constexpr int FirstRecordRow = 6;
constexpr int FirstRowOfLaterSheets = 2;
constexpr int HeadingRow = 5;
} // namespace

RecordWriter::RecordWriter(Dataset& dataset, Report& report, ReportProgress& progress)
    : m_dataset(dataset), m_report(report), m_progress(progress) {}

std::vector<int> RecordWriter::fieldWidths(const Dataset& dataset) {
    std::vector<int> widths;
    for (const DatasetField& field : dataset.fields())
        widths.push_back(std::max(field.displayWidth, 0));
    // This only pads: 10 fields give 61 widths, while 70 fields keep all 70.
    if (widths.size() < static_cast<size_t>(WidthCount))
        widths.resize(WidthCount, 0);
    return widths;
}

void RecordWriter::write(const QString& title, const QString& note) {
    // Held until write returns or throws, so the whole report is written within one batch.
    const EditBatch batch = m_report.book().editBatch();
    m_kinds.clear();
    for (const DatasetField& field : m_dataset.fields())
        m_kinds.push_back(columnKind(field.type));
    // The first span starts on the sheet active now. Its lastRow of 0 marks it empty until
    // nextSheet or the end of the loop fills it in.
    m_spans = {{m_report.book().Sheet(), FirstRecordRow, 0}};
    m_written = 0;
    // An empty m_columns tells the loop that no styles are known yet, so this has to be cleared
    // for a second write to start afresh.
    m_columns.clear();
    m_appendedRow = 0;

    m_report.NastavSirkySloupcu(fieldWidths(m_dataset));
    writeTitleBlock(title, note);
    // The loop raises row before writing, so starting at the heading row puts the first record in
    // row 6.
    int row = HeadingRow;
    m_progress.ZacniPrubeh(0, m_dataset.recordCount());
    writeHeadings();

    bool goOn = true;
    m_dataset.first();
    while (!m_dataset.eof() && goOn) {
        ++row;
        const ::SheetRow* cells = m_report.book().activeSheet().row(row);
        // The first record goes in cell by cell so that its cells get styles to take over. If
        // every field is a blob, m_columns stays empty and each record comes this way, writing
        // nothing.
        if (m_columns.empty()) {
            writeRecord(row);
            takeStyles(row);
        } else if (cells && !cells->cells.empty()) { // formatted before: cell by cell
            // The pending selection is settled before writeRecord, and m_appendedRow is cleared,
            // so a later call cannot move the current cell back to an older row.
            selectAppendedCell();
            writeRecord(row);
        } else {
            appendRecord(row);
        }
        ++m_written;
        // The record is already written and counted when a stop is asked for, so the totals
        // include it.
        goOn = m_progress.KrokPrubehu();
        // The first sheet takes rows 6 to 16300, which is 16295 records; later sheets start at row
        // 2 and take 16299. Setting row to 1 makes the next pass write row 2. If the dataset ends
        // right here, the totals go on the new sheet.
        if (row >= RowsPerSheet) {
            selectAppendedCell();
            nextSheet(row);
            row = 1;
        }
        m_dataset.next();
    }
    // Without records on the last sheet, row is still 5 on the first sheet or 1 on a later one,
    // which is below firstRow, so the totals formula leaves that sheet out.
    m_spans.back().lastRow = row;
    selectAppendedCell();

    m_report.PodtrhniBunky(row, 1, m_dataset.fieldCount());
    ++row;
    m_report.VlozText(row, 1, Report::Left, QStringLiteral("Suma"), false);
    writeTotals(row);
    m_progress.KrokPrubehu();
    // When the last record is in row 16299, the totals land in row 16300 and a further sheet is
    // added and selected.
    if (row >= RowsPerSheet)
        m_report.VyberList(m_report.PridejList(true));
}

void RecordWriter::writeTitleBlock(const QString& title, const QString& note) {
    m_report.VlozText(2, 1, Report::Left, QStringLiteral("Sestava    : ") + title, false);
    m_report.VlozText(3, 1, Report::Left, QStringLiteral("Poznámka: ") + note, false);
    m_report.VlozText(4, 1, Report::Left,
                      QStringLiteral("Počet vět   : ") + QString::number(m_dataset.recordCount()),
                      false);
    m_report.PodtrhniBunky(4, 1, m_dataset.fieldCount());
}

void RecordWriter::writeHeadings() {
    for (int i = 0; i < m_dataset.fieldCount(); ++i) {
        const QString& name = m_dataset.fields().at(i).name;
        // m_kinds was filled in field order, so i serves both lists; report columns count from 1,
        // hence i + 1.
        switch (m_kinds[static_cast<size_t>(i)]) {
        case ColumnKind::Text:
            m_report.VlozText(HeadingRow, i + 1, Report::Left, name, true);
            break;
        case ColumnKind::Integer:
        case ColumnKind::Amount:
            m_report.VlozText(HeadingRow, i + 1, Report::Right, name, true);
            break;
        case ColumnKind::None:
            break;
        }
    }
}

void RecordWriter::writeRecord(int row) {
    for (int i = 0; i < m_dataset.fieldCount(); ++i) {
        switch (m_kinds[static_cast<size_t>(i)]) {
        case ColumnKind::Text:
            m_report.VlozText(row, i + 1, Report::Left, m_dataset.text(i), false);
            break;
        case ColumnKind::Integer:
            m_report.VlozText(row, i + 1, Report::Right, m_dataset.text(i), false);
            break;
        case ColumnKind::Amount:
            m_report.VlozCislo(row, i + 1, Report::Right, m_dataset.amount(i), false);
            break;
        case ColumnKind::None:
            break;
        }
    }
}

// Must run after writeRecord for the same row, as it reads the styles those cells received. Blob
// fields get no entry, so appendRecord passes over them.
void RecordWriter::takeStyles(int row) {
    const ::Sheet& sheet = m_report.book().activeSheet();
    for (int i = 0; i < m_dataset.fieldCount(); ++i) {
        const ColumnKind kind = m_kinds[static_cast<size_t>(i)];
        if (kind != ColumnKind::None)
            m_columns.push_back(
                {i, kind, TypedFieldText(m_dataset.fields().at(i)), sheet.styleIndex(row, i + 1)});
    }
}

void RecordWriter::appendRecord(int row) {
    TF1Book& book = m_report.book();
    // The buffers are members that are cleared rather than created anew, so their memory can serve
    // the next record.
    m_cells.clear();
    m_text.clear();
    m_textCells.clear();
    for (const Column& column : m_columns) {
        Cell& cell = m_cells.emplace_back();
        cell.col = static_cast<std::uint16_t>(column.field + 1);
        cell.style = column.style;
        const TypedValue value = m_dataset.typedValue(column.field);
        if (column.kind == ColumnKind::Amount) {
            const std::optional<Amount> amount =
                TypedFieldText::amount(m_dataset.fields().at(column.field).type, value);
            cell.kind = Cell::Kind::Number;
            // When the typed value gives no amount, the dataset's own amount for the field is
            // used, the same source writeRecord reads.
            cell.number = (amount ? *amount : m_dataset.amount(column.field)).toDouble();
            continue;
        }
        const size_t start = m_text.size();
        // A value that the typed way cannot write out returns false, and the dataset's text for
        // the field is taken instead.
        if (!column.text.append(value, m_text)) {
            const QString text = m_dataset.text(column.field);
            m_text.append(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<size_t>(text.size()));
        }
        if (m_text.size() == start) // as Report::VlozText writes an empty text
            m_text += u' ';
        cell.kind = Cell::Kind::Text;
        // The place in m_text is kept as an offset, not a pointer, because later appends may move
        // the buffer. The views are therefore made only once the row's text is complete.
        m_textCells.push_back({m_cells.size() - 1, start, m_text.size() - start});
    }
    // The row's texts are interned together (their table lookups overlap).
    m_views.clear();
    for (const TextCell& text : m_textCells)
        m_views.emplace_back(m_text.data() + text.offset, qsizetype(text.length));
    m_indices.resize(m_views.size());
    book.internTexts(m_views, m_indices);
    // The indices come back in the order of m_textCells, which leads each one to its cell; number
    // cells are not touched.
    for (size_t i = 0; i < m_textCells.size(); ++i)
        m_cells[m_textCells[i].cell].text = m_indices[i];
    book.activeSheet().appendRow(row, m_cells);
    // A row without cells leaves 0 here, so selectAppendedCell never asks for the last element of
    // an empty m_cells.
    m_appendedRow = m_cells.empty() ? 0 : row;
}

void RecordWriter::selectAppendedCell() {
    if (m_appendedRow == 0)
        return;
    TF1Book& book = m_report.book();
    // m_cells still holds the last appended row, so its last entry gives the column of the last
    // written field.
    const int col = m_cells.back().col;
    book.SetSelection(m_appendedRow, col, m_appendedRow, col);
    book.SetRow(m_appendedRow);
    book.SetCol(col);
    // Clearing the row makes a repeated call do nothing until another row is appended.
    m_appendedRow = 0;
}

void RecordWriter::nextSheet(int lastRow) {
    // The old span is closed first; the new one is added after the sheet change, so that Sheet()
    // gives the number of the new sheet.
    m_spans.back().lastRow = lastRow;
    m_report.VyberList(m_report.PridejList(true));
    m_spans.push_back({m_report.book().Sheet(), FirstRowOfLaterSheets, 0});
}

void RecordWriter::writeTotals(int row) {
    TF1Book& book = m_report.book();
    for (int i = 0; i < m_dataset.fieldCount(); ++i) {
        if (m_kinds[static_cast<size_t>(i)] != ColumnKind::Amount)
            continue;
        const int col = i + 1;
        // Passing the active sheet lets its own range go without a sheet name. The spans must be
        // closed by now, since their lastRow values go into the formula.
        const QString formula = MultiSheetSum::formula(book, m_spans, col, book.Sheet());
        if (formula.isEmpty()) {
            // No record rows: a SUM over them would take in the totals cell itself.
            m_report.VlozCislo(row, col, Report::Right, Amount(), false);
            continue;
        }
        book.SetCellFormula(row, col, formula);
        // ApplyAmountFormat takes no cell, so the formula's cell is made current first.
        book.SetRow(row);
        book.SetCol(col);
        book.ApplyAmountFormat();
    }
}
