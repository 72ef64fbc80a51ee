// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/CellRange.h"

#include <QString>

/// How a sheet is printed. Margins are inches.
struct PrintSettings {
    QString header;
    QString footer;
    double topMargin = 1.0;
    double leftMargin = 0.75;
    double bottomMargin = 1.0;
    double rightMargin = 0.75;
    double headerMargin = 0.5;
    double footerMargin = 0.5;
    bool hCenter = false;
    bool vCenter = false;
    bool leftToRight = false; ///< page order: across first, then down
    bool gridLines = false;
    bool noColor = false; ///< black and white
    bool rowHeading = false;
    bool colHeading = false;
    bool landscape = false;
    int scale = 100;         ///< percent
    bool fitToPages = false; ///< fit into pagesWide × pagesTall instead of the scale
    int pagesWide = 1;
    int pagesTall = 1;
    CellRange printArea; ///< empty: the whole used area

    bool operator==(const PrintSettings&) const = default;
};
