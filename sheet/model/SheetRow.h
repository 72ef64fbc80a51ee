// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/Cell.h"

#include <cstdint>
#include <vector>

/// One row of a sheet: its cells in column order, its own height and whether it is hidden.
struct SheetRow {
    static constexpr std::int16_t NoOwnHeight = -1;

    std::vector<Cell> cells;
    std::int16_t height = NoOwnHeight; ///< twips; NoOwnHeight follows the default height
    bool hidden = false;

    /// The cell at a column, or nullptr.
    const Cell* find(int col) const;
    Cell* find(int col);
    /// The cell at a column, inserted (empty, default style) when missing.
    Cell& obtain(int col);
    /// The last column holding a value, 0 when none.
    int lastValueCol() const;
};
