// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// How a report prints in text mode on a character printer: kept by the viewer, edited in
/// the page setup and text-print dialogs, stored in templates; the text writer uses all but
/// the port in printer mode.
struct TextPrintSettings {
    QString PortTiskarny = QStringLiteral("lpt1");
    /// 0 no diacritics, 1 Latin 2, 2 Kamenický.
    int CestinaTiskarny = 0;
    bool StranaPredTisk = false; ///< form feed before the report
    bool StranaPoTisk = false;   ///< form feed after the report
    bool KondenzTisk = false;    ///< condensed print
    /// 0 leave the printer's pitch, 1 = 10, 2 = 12 characters per inch.
    int CPI = 0;

    bool operator==(const TextPrintSettings&) const = default;
};
