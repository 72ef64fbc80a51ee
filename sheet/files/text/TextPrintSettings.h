// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// The text-print settings of a report that the text writer uses in printer mode.
struct TextPrintSettings {
    int cestinaTiskarny = 0;     ///< 0 no diacritics, 1 Latin 2, 2 Kamenický
    int cpi = 0;                 ///< 0 leave the pitch, 1 = 10, 2 = 12 characters per inch
    bool kondenzTisk = false;    ///< condensed print
    bool stranaPredTisk = false; ///< form feed before the report
    bool stranaPoTisk = false;   ///< form feed after the report
};
