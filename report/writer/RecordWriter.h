// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/writer/ColumnKind.h"
#include "report/writer/MultiSheetSum.h"

#include "db/sql/TypedFieldText.h"
#include "sheet/model/Cell.h"

#include <QString>

#include <string>
#include <vector>

class Dataset;
class ReportProgress;
class Report;

/// Writes the records of a dataset into a report: the column widths, the title block, the
/// headings, one row per record (a new sheet every RowsPerSheet rows) and the totals row.
/// Cells are read by the field's position. The first record goes in cell by cell; the
/// rest are read as typed values and appended a row at a time with the styles the first
/// record's cells got, leaving the sheet as the cell-by-cell way would. Errors of the
/// dataset and the sheet go through.
class RecordWriter {
public:
    /// The last row a sheet takes before the writer goes on to a new sheet.
    static constexpr int RowsPerSheet = 16300;
    /// The widths set for the report's columns at least (the rest get width 0).
    static constexpr int WidthCount = 61;

    RecordWriter(Dataset& dataset, Report& report, ReportProgress& progress);

    /// Writes the report from the first record on, until the end of the dataset or until
    /// the progress asks to stop. Leaves the last sheet active.
    void write(const QString& title, const QString& note);

    /// The display widths of the fields in order, padded with 0 to WidthCount entries.
    static std::vector<int> fieldWidths(const Dataset& dataset);

    /// Records written by the last write.
    qint64 recordsWritten() const { return m_written; }

private:
    /// How a field goes into its column on the typed way.
    struct Column {
        int field;
        ColumnKind kind;
        TypedFieldText text;
        std::uint32_t style = 0;
    };

    void writeTitleBlock(const QString& title, const QString& note);
    void writeHeadings();
    void writeRecord(int row);
    /// Takes the styles of the record's cells written at row for the rows after it.
    void takeStyles(int row);
    void appendRecord(int row);
    /// Makes the last cell of the last appended row the current cell, as writing it cell
    /// by cell would have.
    void selectAppendedCell();
    void nextSheet(int lastRow);
    void writeTotals(int row);

    Dataset& m_dataset;
    Report& m_report;
    ReportProgress& m_progress;
    std::vector<ColumnKind> m_kinds;
    std::vector<Column> m_columns; ///< the written fields, empty until their styles are known
    std::vector<Cell> m_cells;
    /// A text cell of the row being appended: its place in m_cells and its text in m_text.
    struct TextCell {
        size_t cell;
        size_t offset;
        size_t length;
    };
    std::u16string m_text; ///< the texts of the row being appended, one after the other
    std::vector<TextCell> m_textCells;
    std::vector<QStringView> m_views;
    std::vector<std::uint32_t> m_indices;
    int m_appendedRow = 0; ///< the last row appended, 0 when the current cell is set
    std::vector<MultiSheetSum::Span> m_spans;
    qint64 m_written = 0;
};
