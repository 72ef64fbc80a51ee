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
/// The shared strings and other-sheet references are collected first (collectShared), so
/// that writing the sheets changes nothing shared and two sheets can be written at once.
class XlsSheetWriter {
public:
    XlsSheetWriter(const Workbook& book, const XlsStyleWriter& styles, const SstWriter& sst,
                   ExternSheets& externs);

    /// Adds the texts of every sheet to the string table and the sheets formulas refer to
    /// to the reference table, in the order the cells are written.
    static void collectShared(const Workbook& book, SstWriter& sst, ExternSheets& externs);

    /// Appends the substream of the sheet at a 1-based index.
    void write(int sheetIndex, BiffStream& out) const;

private:
    void writeColumns(BiffStream& out, const Sheet& sheet) const;
    void writeDimensions(BiffStream& out, const Sheet& sheet) const;
    void writeRows(BiffStream& out, const Sheet& sheet) const;
    void writeRowRecords(BiffStream& out, const Sheet& sheet, int first, int last) const;
    void writeCells(BiffStream& out, const Sheet& sheet, int row) const;
    void writeFormula(BiffStream& out, const Sheet& sheet, int row, int col, uint16_t xf) const;

    const Workbook& m_book;
    const XlsStyleWriter& m_styles;
    const SstWriter& m_sst;
    ExternSheets& m_externs;
};
