// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <cstdint>

class BiffRecordReader;
class FormulaReader;
class Sheet;
class XlsStyleReader;
struct XlsGlobals;
class ByteReader;

/// Reads the cells of one sheet substream (from its BOF to its EOF) into a sheet: texts
/// from the shared strings and LABEL records, numbers, RK and MULRK, booleans and errors,
/// formulas the model holds (others keep their cached value), formatted blanks; the other
/// records go to SheetSettingsReader. Records it does not know are passed over.
class XlsSheetReader {
public:
    XlsSheetReader(const XlsGlobals& globals, const XlsStyleReader& styles,
                   const FormulaReader& formulas)
        : m_globals(globals), m_styles(styles), m_formulas(formulas) {}

    /// Reads the substream the reader stands at; `bookWide` as in SheetSettingsReader.
    void read(BiffRecordReader& records, Sheet& sheet, int boundSheet, bool bookWide) const;

private:
    void readFormula(BiffRecordReader& records, Sheet& sheet) const;
    void readMulti(uint16_t id, ByteReader& in, Sheet& sheet, qsizetype size) const;
    void style(Sheet& sheet, int row, int col, uint16_t xf) const;

    const XlsGlobals& m_globals;
    const XlsStyleReader& m_styles;
    const FormulaReader& m_formulas;
};
