// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/core/PrintOptions.h"
#include "sheet/files/text/TextPrintSettings.h"

#include "support/IniDocument.h"

#include <QString>

class FrozenPanes;
class Report;

/// The layout a template keeps: the base font, the page set-up of the active sheet, the
/// base row height, the frozen panes, the text-print settings and the column widths of
/// sheet 1. Margins are whole millimetres at 25 to the inch, the row height twips.
struct TemplateValues {
    int fontSize = 8; ///< points
    QString font;
    QString header;
    QString footer;
    int topMargin = 0;
    int leftMargin = 0;
    int bottomMargin = 0;
    int rightMargin = 0;
    PrintOptions options;
    int printScale = 100; ///< percent
    int rowHeight = 0;    ///< twips
    TextPrintSettings textPrint;
    int lockRow = 0;
    int lockCol = 0;
    QString columnWidths; ///< "2560,E,3000,"; empty changes no column

    bool operator==(const TemplateValues&) const = default;

    /// The report's layout now. The widths cover columns 1 to the last remembered one + 1.
    static TemplateValues capture(Report& report, const FrozenPanes& panes);
    /// What a template takes for its missing keys: the current page set-up, scale and row
    /// height, the font size 8 and the base font, "lpt1" and 0 / false for text printing,
    /// no frozen panes, no column changed.
    static TemplateValues whenMissing(const TemplateValues& current, const QString& baseFont);
    /// A template section of the file; a missing key takes its value from whenMissing, a
    /// value that is not a whole number where one is due counts as missing.
    static TemplateValues read(const IniDocument& doc, const QString& section,
                               const TemplateValues& whenMissing);

    /// The 26 keys in the order in which they are written.
    IniDocument::Entries entries() const;
    /// Sets the layout on the report in the template's order: header and footer (empty
    /// ones as a single space), margins, print flags, text printing, frozen panes, scale,
    /// base row height (through whole millimetres), the widths on every sheet and last the
    /// base font. A broken width raises Error: what was set stays and the sheet it was on
    /// stays active.
    void apply(Report& report, FrozenPanes& panes) const;
};
