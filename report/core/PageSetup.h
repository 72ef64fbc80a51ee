// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/core/PrintOptions.h"
#include "sheet/files/text/TextPrintSettings.h"

#include <QString>

#include <optional>

class TF1Book;

/// The page set-up of a report as the page set-up dialog shows and stores it: the active
/// sheet's header, footer, margins (whole millimetres at 25 to the inch), page order,
/// centring, print flags and scale, and the report's text-print settings. Every value is
/// checked before any is stored, so a bad one changes nothing. Window-free; the dialog and
/// datoskop-cli share it.
struct PageSetup {
    enum Margin { Top, Left, Bottom, Right };
    /// A value that cannot be stored: which one and the message that says why.
    struct Problem {
        enum Field { TopMargin, LeftMargin, BottomMargin, RightMargin, Scale } field;
        QString message;
    };

    QString header;
    QString footer;
    /// The margins as the dialog shows them: "%4.0f" of inches × 25 (0.75 inch is "  19").
    QString margins[4];
    PrintOptions options;
    int scale = 100; ///< percent
    /// The rest of the scale setting, stored back as it was read.
    bool fitToPages = false;
    int pagesWide = 1;
    int pagesTall = 1;
    TextPrintSettings text;

    /// The values of the book's active sheet and of the text-print settings.
    static PageSetup read(const TF1Book& book, const TextPrintSettings& text);
    /// A margin in inches as the dialog shows it.
    static QString marginText(double inches);

    /// The first value that cannot be stored: a scale outside 10..400 ("Povolené rozmezí je
    /// 10 - 400"), then a margin that is not a whole number (the conversion error).
    std::optional<Problem> problem() const;
    /// Stores every value (header and footer empty as a single space, margins divided by
    /// 25, the scale last) after checking them all: a problem raises Error with its message
    /// and stores nothing.
    void store(TF1Book& book, TextPrintSettings& text) const;
};
