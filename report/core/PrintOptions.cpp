// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/core/PrintOptions.h"

#include "sheet/TF1Book.h"

// Carries the print flags between a book and a plain value, so that a caller can read them from
// one sheet, switch sheets and apply them there. Both directions must list the same flags, or one
// would be lost on the way.
PrintOptions PrintOptions::of(const TF1Book& book) {
    PrintOptions o;
    o.leftToRight = book.PrintLeftToRight();
    o.hCenter = book.PrintHCenter();
    o.vCenter = book.PrintVCenter();
    o.gridLines = book.PrintGridLines();
    o.noColor = book.PrintNoColor();
    o.rowHeading = book.PrintRowHeading();
    o.colHeading = book.PrintColHeading();
    return o;
}

void PrintOptions::applyTo(TF1Book& book) const {
    // False flags are written too, so the target's earlier settings are replaced, not merged.
    book.SetPrintLeftToRight(leftToRight);
    book.SetPrintHCenter(hCenter);
    book.SetPrintVCenter(vCenter);
    book.SetPrintGridLines(gridLines);
    book.SetPrintNoColor(noColor);
    book.SetPrintRowHeading(rowHeading);
    book.SetPrintColHeading(colHeading);
}
