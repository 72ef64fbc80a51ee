// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/view/SheetScale.h"

/// The sizes printing takes from the book's default font on a device, at 100 %: the width
/// of a character (the unit of column widths) and the headings. The paginator scales them
/// to the print scale, so it needs no fonts itself.
struct PageMetrics {
    double dpi = 600;
    double charWidth = 0;     ///< device pixels of a digit of the default font
    double headingWidth = 0;  ///< device pixels of the row-number column
    double headingHeight = 0; ///< device pixels of the column-letter row

    /// The scale of the sheet's units on the device at a print scale in percent.
    SheetScale scale(int percent) const { return SheetScale(dpi, percent, charWidth); }
};
