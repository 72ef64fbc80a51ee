// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/PripravaProhlizeni.h"

#include "report/core/Sestava.h"

#include "sheet/TF1Book.h"

// Sets the default font once for the book, then goes through the sheets, numbered from 1, making
// each one active because the settings that follow apply to the active sheet.
void PripravProhlizeni(Sestava& sestava) {
    TF1Book& c1 = sestava.book();
    c1.SetDefaultFont(sestava.stav().ZakladniFont, sestava.stav().ZakladniVelikostFontu);
    for (int n = 1; n <= c1.NumSheets(); ++n) {
        c1.SetSheet(n);
        c1.SetShowGridLines(false);
        c1.SetShowRowHeading(true);
        c1.SetPrintNoColor(true);
        c1.SetRow(1);
        c1.SetCol(1);
        c1.SetEnableProtection(true);
    }
    // The loop leaves the last sheet active, so the first one is selected again.
    c1.SetSheet(1);
}
