// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/ViewingSetup.h"

#include "report/core/Report.h"

#include "sheet/TF1Book.h"

// Sets the base font on the book, then makes each sheet active in turn, because the per-sheet
// setters reach only the active one. Sheet numbers start at 1.
void prepareForViewing(Report& report) {
    TF1Book& c1 = report.book();
    c1.SetDefaultFont(report.state().ZakladniFont, report.state().ZakladniVelikostFontu);
    for (int n = 1; n <= c1.NumSheets(); ++n) {
        c1.SetSheet(n);
        c1.SetShowGridLines(false);
        c1.SetShowRowHeading(true);
        c1.SetPrintNoColor(true);
        c1.SetRow(1);
        c1.SetCol(1);
        c1.SetEnableProtection(true);
    }
    c1.SetSheet(1);
}
