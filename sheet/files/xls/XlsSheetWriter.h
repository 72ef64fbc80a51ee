// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <cstdint>

class BiffStream;
class ExternSheets;
class Sheet;
class SstWriter;
class Workbook;
class XlsStyleWriter;

/// Writes one sheet of a workbook as its BIFF8 substream: BOF, the calculation and print
/// settings, column widths, DIMENSIONS, the rows in blocks of 32 (ROW records, then their
/// cells as LABELSST, RK, NUMBER, FORMULA with its cached value, BOOLERR or BLANK), the
/// window with its frozen panes and selection, protection, and EOF.
class XlsSheetWriter {
public:
    XlsSheetWriter(const Workbook& book, const XlsStyleWriter& styles, SstWriter& sst,
                   ExternSheets& externs);

    /// The substream of the sheet at a 1-based index.
    QByteArray write(int sheetIndex) const;

private:
    void writeColumns(BiffStream& out, const Sheet& sheet) const;
    void writeDimensions(BiffStream& out, const Sheet& sheet) const;
    void writeRows(BiffStream& out, const Sheet& sheet) const;
    void writeRowRecords(BiffStream& out, const Sheet& sheet, int first, int last) const;
    void writeCells(BiffStream& out, const Sheet& sheet, int row) const;
    void writeFormula(BiffStream& out, const Sheet& sheet, int row, int col, uint16_t xf) const;

    const Workbook& m_book;
    const XlsStyleWriter& m_styles;
    SstWriter& m_sst;
    ExternSheets& m_externs;
};
