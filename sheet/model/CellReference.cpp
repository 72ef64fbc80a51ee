// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/CellReference.h"

namespace CellReference {

// Converts 1-based row and column numbers to A1 text and back. Column letters are base 26 without
// a zero digit, so each step works on col - 1: 28 gives rest 1, "B", then col 1 gives "A", hence
// "AB". A column of 0 or less gives an empty string.
QString columnLetters(int col) {
    QString letters;
    while (col > 0) {
        const int rest = (col - 1) % 26;
        letters.prepend(QChar(u'A' + rest));
        col = (col - 1) / 26;
    }
    return letters;
}

QString text(int row, int col, bool absolute) {
    return text(row, col, absolute, absolute);
}

QString text(int row, int col, bool absRow, bool absCol) {
    return (absCol ? QStringLiteral("$") : QString()) + columnLetters(col) +
           (absRow ? QStringLiteral("$") : QString()) + QString::number(row);
}

std::optional<Parsed> parse(QStringView text) {
    Parsed ref;
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'$') {
        ref.absCol = true;
        ++i;
    }
    const qsizetype lettersStart = i;
    while (i < text.size() && text[i].isLetter() && text[i].unicode() < 128) {
        ref.col = ref.col * 26 + (text[i].toUpper().unicode() - u'A' + 1);
        // Checked after each letter, so a long word is refused before the int can overflow.
        if (ref.col > 1 << 20)
            return std::nullopt;
        ++i;
    }
    if (i == lettersStart)
        return std::nullopt;
    if (i < text.size() && text[i] == u'$') {
        ref.absRow = true;
        ++i;
    }
    const qsizetype digitsStart = i;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        ref.row = ref.row * 10 + (text[i].unicode() - u'0');
        if (ref.row > 1 << 24)
            return std::nullopt;
        ++i;
    }
    // The whole text must be used up: "C6x" and "C6:C9" give nothing, and neither does row 0, as
    // rows are 1-based.
    if (i == digitsStart || i != text.size() || ref.row == 0)
        return std::nullopt;
    return ref;
}

} // namespace CellReference
