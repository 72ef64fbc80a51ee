// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

/// One filled cell in 16 bytes: its column, what it holds, its style and the payload.
/// Rows keep their cells in column order. Text lives once in the workbook's string table,
/// a formula in its sheet's formula list; the cell holds their indices.
struct Cell {
    /// Empty: a cell with a format only. Formula: the value is the formula's.
    enum class Kind : std::uint8_t { Empty, Number, Text, Formula, Bool, Error };

    std::uint16_t col = 0; ///< 1-based column
    Kind kind = Kind::Empty;
    std::uint8_t error = 0;  ///< CellError code of an Error cell
    std::uint32_t style = 0; ///< index into the workbook's styles
    union {
        double number = 0;     ///< Number; Bool as 0 or 1
        std::uint32_t text;    ///< Text: index into the workbook's strings
        std::uint32_t formula; ///< Formula: index into the sheet's formulas
    };

    bool hasValue() const { return kind != Kind::Empty; }
};
static_assert(sizeof(Cell) == 16, "a cell must stay 16 bytes");
