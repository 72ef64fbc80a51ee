// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/Changes.h"

// Adds up the flags and unites the cells, or falls back to sheet 0 without cells when the sheets
// differ.
void Changes::merge(const Changes& other) {
    if (other.isEmpty())
        return;
    // Copied whole, because the default sheet 0 would otherwise count as a different sheet and
    // drop the cells.
    if (isEmpty()) {
        *this = other;
        return;
    }
    if (sheet != other.sheet) {
        sheet = 0;
        cells = {};
    } else {
        cells = cells.united(other.cells);
    }
    what |= other.what;
}
