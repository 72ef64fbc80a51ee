// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/files/text/TextPrintSettings.h"

#include <QString>

#include <vector>

/// What the viewer keeps about its report, shared by its commands, the templates and the
/// builder operations.
struct ReportState {
    QString JmenoSestavy;  ///< names the template file; empty switches templates off
    QString AliasHistorie; ///< alias of the history directory; empty: no history choice
    QString CisloSestavy;  ///< report number, part of the history file name
    QString ZakladniFont = QStringLiteral("Ms Sans Serif");
    int ZakladniVelikostFontu = 8; ///< points
    QString VychoziPredloha;       ///< the template applied when the viewer opens
    /// Base row height in twips: the height of rows without one of their own.
    int VyskaRadkuDefault = 0;
    /// Remembered column widths in whole characters, entry i for column i + 1. It holds
    /// every column of the report.
    std::vector<int> ZakladniSirky;
    TextPrintSettings textPrint;

    /// The index of the last remembered width, -1 when none.
    int lastWidthIndex() const { return static_cast<int>(ZakladniSirky.size()) - 1; }
};
