// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/FontChoiceConversion.h"

#include <cmath>

// Copies family, size and style flags between the dialogs' font description and QFont, in both
// directions.
QFont toQFont(const Dialogs::FontChoice& choice) {
    QFont font(choice.family);
    // Without a positive size the font keeps its default one; Qt rejects sizes of zero or less.
    if (choice.points > 0)
        font.setPointSize(choice.points);
    font.setBold(choice.bold);
    font.setItalic(choice.italic);
    font.setUnderline(choice.underline);
    font.setStrikeOut(choice.strikeOut);
    return font;
}

Dialogs::FontChoice toFontChoice(const QFont& font) {
    Dialogs::FontChoice choice;
    choice.family = font.family();
    // Qt reports -1 for a font sized in pixels, so the choice then keeps its initial size.
    if (font.pointSizeF() > 0)
        choice.points = static_cast<int>(std::nearbyint(font.pointSizeF()));
    choice.bold = font.bold();
    choice.italic = font.italic();
    choice.underline = font.underline();
    choice.strikeOut = font.strikeOut();
    return choice;
}
