// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

/// The error values a formula can give, with the codes spreadsheet files use for them.
enum class CellError : std::uint8_t {
    Null = 0x00,
    Div0 = 0x07,  ///< division by zero
    Value = 0x0F, ///< a wrong kind of value, and a formula that refers to itself (a cycle)
    Ref = 0x17,   ///< a reference to a sheet that is gone or a cell off the sheet
    Name = 0x1D,
    Num = 0x24, ///< a number out of range, or formulas nested too deep
    NA = 0x2A,
};

/// The text a sheet shows for an error value ("#DIV/0!", "#VALUE!", ...).
QString cellErrorText(CellError error);

/// A cell's value as a formula or a reader sees it.
struct CellValue {
    enum class Kind : std::uint8_t { Empty, Number, Text, Bool, Error };

    Kind kind = Kind::Empty;
    double number = 0; ///< Number, and Bool as 0 or 1
    QString text;      ///< Text
    CellError error = CellError::Value;

    static CellValue ofNumber(double n) { return {Kind::Number, n, {}, CellError::Value}; }
    static CellValue ofText(QString t) { return {Kind::Text, 0, std::move(t), CellError::Value}; }
    static CellValue ofBool(bool b) { return {Kind::Bool, b ? 1.0 : 0.0, {}, CellError::Value}; }
    static CellValue ofError(CellError e) { return {Kind::Error, 0, {}, e}; }

    bool operator==(const CellValue&) const = default;
};
