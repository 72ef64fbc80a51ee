// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/CellRange.h"

#include <cstdint>

/// What an edit (or a batch of edits) changed, for the views to repaint and re-layout.
struct Changes {
    enum What : std::uint32_t {
        None = 0,
        Values = 1 << 0,    ///< cell contents (formula results anywhere may follow)
        Formats = 1 << 1,   ///< cell styles
        Layout = 1 << 2,    ///< column widths, row heights, hidden rows and columns, fonts
        Sheets = 1 << 3,    ///< sheets added or renamed, the active sheet
        View = 1 << 4,      ///< scrolling, zoom, frozen panes, grid lines, headings, tabs,
                            ///< protection
        Selection = 1 << 5, ///< the current cell or the selection
        Print = 1 << 6,     ///< print settings
        Book = 1 << 7,      ///< the whole book was replaced
    };

    std::uint32_t what = None;
    /// The sheet concerned (1-based), or 0 when several sheets were.
    int sheet = 0;
    /// The cells touched on that sheet (Values, Formats); empty when none or unknown.
    CellRange cells;

    bool isEmpty() const { return what == None; }
    bool has(What w) const { return (what & w) != 0; }
    /// Adds another change to this one.
    void merge(const Changes& other);
};
