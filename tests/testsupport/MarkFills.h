// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/ColorRef.h"
#include "sheet/model/Sheet.h"

/// What the search marks left in a cell's fill: 0 none, 'N' a number mark, 'T' a text mark,
/// '?' any other fill.
inline char markFillOf(const Sheet& sheet, int row, int col) {
    const CellStyle& s = sheet.style(row, col);
    if (s.pattern == 0)
        return 0;
    if (s.pattern != 18 || s.patternBack != ColorRef::toRgb(0xFFFFFF))
        return '?';
    if (s.patternFore == ColorRef::toRgb(0x0000FF))
        return 'N';
    return s.patternFore == ColorRef::toRgb(0xFF0000) ? 'T' : '?';
}
