// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/FormulaWriter.h"

#include "sheet/files/SheetFileError.h"
#include "sheet/files/xls/ByteWriter.h"
#include "sheet/files/xls/ExternSheets.h"
#include "sheet/files/xls/Ptg.h"
#include "sheet/model/Formula.h"
#include "sheet/model/Workbook.h"

namespace {

// The flag bits mean "relative", so they are set when the reference is not absolute: column 3,
// relative both ways, gives 0xC002.
uint16_t columnField(int col, bool absCol, bool absRow) {
    return uint16_t(((col - 1) & 0xFF) | (absCol ? 0 : 0x4000) | (absRow ? 0 : 0x8000));
}

uint8_t operatorToken(FormulaToken::Op op) {
    using Op = FormulaToken::Op;
    switch (op) {
    case Op::Add:
        return ptg::Add;
    case Op::Sub:
        return ptg::Sub;
    case Op::Mul:
        return ptg::Mul;
    case Op::Div:
        return ptg::Div;
    case Op::Neg:
        return ptg::Uminus;
    case Op::Plus:
        return ptg::Uplus;
    case Op::Eq:
        return ptg::Eq;
    case Op::Ne:
        return ptg::Ne;
    case Op::Lt:
        return ptg::Lt;
    case Op::Le:
        return ptg::Le;
    case Op::Gt:
        return ptg::Gt;
    case Op::Ge:
        return ptg::Ge;
    case Op::Paren:
        return ptg::Paren;
    default:
        return 0;
    }
}

} // namespace

// Writes the tokens in model order without rearranging them. References to other sheets may add
// entries to the shared table, so formulas have to be converted before ExternSheets::write() for
// their entries to be stored.
QByteArray FormulaWriter::tokens(const Formula& formula, uint32_t ownSheetId) const {
    ByteWriter w;
    for (const FormulaToken& t : formula.tokens()) {
        using Op = FormulaToken::Op;
        switch (t.op) {
        case Op::Number:
            // The range is tested before the cast to int, which is undefined for values that don't
            // fit. 7 takes the short form; 2.5, -1 and 70000 are stored as doubles.
            if (t.number >= 0 && t.number <= 65535 && t.number == double(int(t.number))) {
                w.u8(ptg::Int);
                w.u16(uint16_t(t.number));
            } else {
                w.u8(ptg::Num);
                w.f64(t.number);
            }
            break;
        case Op::String:
            // The length field has 8 bits and would wrap for longer text.
            if (t.text.size() > 255)
                throw SheetFileError(QStringLiteral("Text ve vzorci je delší než 255 znaků."));
            w.u8(ptg::Str);
            w.shortUnicodeString(t.text);
            break;
        case Op::Bool:
            w.u8(ptg::Bool);
            w.u8(t.number != 0 ? 1 : 0);
            break;
        case Op::Ref:
        case Op::Area: {
            const bool area = t.op == Op::Area;
            // A sheet id of 0 or the formula's own sheet needs no table entry and is written as a
            // plain reference.
            const bool other = t.sheetId != 0 && t.sheetId != ownSheetId;
            const int sheet = other ? m_book.indexOfSheet(t.sheetId) : 0;
            if (other && sheet == 0) { // the sheet is gone
                w.u8(uint8_t((area ? ptg::AreaErr : ptg::RefErr) | ptg::ClassValue));
                // The zeros fill the space of the row and column fields, two bytes each, so that
                // the next token starts where a reader expects it.
                w.zeros(area ? 8 : 4);
                break;
            }
            const uint8_t base =
                area ? (other ? ptg::Area3d : ptg::Area) : (other ? ptg::Ref3d : ptg::Ref);
            w.u8(uint8_t(base | (area ? ptg::ClassRef : ptg::ClassValue)));
            // Sheet positions count from one here, with 0 for a sheet not found, while the table
            // counts from zero.
            if (other)
                w.u16(m_externs.index(sheet - 1));
            if (area) {
                w.u16(uint16_t(t.row1 - 1));
                w.u16(uint16_t(t.row2 - 1));
                w.u16(columnField(t.col1, t.absCol1, t.absRow1));
                w.u16(columnField(t.col2, t.absCol2, t.absRow2));
            } else {
                w.u16(uint16_t(t.row1 - 1));
                w.u16(columnField(t.col1, t.absCol1, t.absRow1));
            }
            break;
        }
        case Op::Func:
            // Round has a fixed number of arguments, so no count is written; the other functions
            // state theirs before the index.
            if (t.function == FormulaFunction::Round) {
                w.u8(ptg::Func | ptg::ClassValue);
            } else {
                w.u8(ptg::FuncVar | ptg::ClassValue);
                w.u8(t.argCount);
            }
            // The enumerator's value goes into the file as it is, so it must equal the index that
            // functionOf() in the reader expects.
            w.u16(uint16_t(t.function));
            break;
        default:
            w.u8(operatorToken(t.op));
            break;
        }
    }
    return w.data();
}
