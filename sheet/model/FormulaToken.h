// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

/// The functions a formula may call, numbered as spreadsheet files number them.
enum class FormulaFunction : std::uint16_t {
    Count = 0,
    If = 1,
    Sum = 4,
    Average = 5,
    Min = 6,
    Max = 7,
    Round = 27,
};

/// One token of a parsed formula. A formula is kept in reverse Polish order (operands
/// before their operator), the order spreadsheet files store, so a writer can turn each
/// token into its file token one by one.
struct FormulaToken {
    enum class Op : std::uint8_t {
        Number, ///< number
        String, ///< text in quotes
        Bool,   ///< TRUE / FALSE (number 1 or 0)
        Ref,    ///< one cell: row1, col1 (sheetId, absRow1, absCol1)
        Area,   ///< a range: row1..row2, col1..col2 (sheetId and the four abs flags)
        Add,
        Sub,
        Mul,
        Div,
        Neg,  ///< unary minus
        Plus, ///< unary plus
        Eq,
        Ne,
        Lt,
        Le,
        Gt,
        Ge,
        Paren, ///< parentheses the user wrote around the operand before it
        Func,  ///< function call: function, argCount operands before it
    };

    Op op = Op::Number;
    double number = 0;
    QString text;
    /// The sheet a reference points to, by the sheet's id; 0 = the formula's own sheet.
    std::uint32_t sheetId = 0;
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    bool absRow1 = false, absCol1 = false, absRow2 = false, absCol2 = false;
    FormulaFunction function = FormulaFunction::Sum;
    std::uint8_t argCount = 0;
};
