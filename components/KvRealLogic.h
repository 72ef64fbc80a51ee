// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Amount.h"

#include <QChar>
#include <QString>

#include <optional>

/// The rules of the numeric edit field that need no window: which typed characters it takes,
/// the normal form of its text, and reading and writing its value. The separator is the
/// decimal separator of the regional settings, passed in by the caller.
class KvRealLogic {
public:
    /// The character a typed character becomes, or nothing when it is refused: only
    /// backspace, digits, ",", "." and "-" pass; "," and "." become the separator; a separator
    /// is refused without decimal places or when the text has one; "-" is refused when the
    /// text has one (the whole text counts, also a selected part).
    static std::optional<QChar> filterChar(QChar typed, const QString& text, int decimalPlaces,
                                           QChar separator);

    /// The normal form: spaces removed, empty as "0", a leading separator gets "0" in front,
    /// padded with up to nine zeros when padWithZeros, decimals cut (never rounded) to
    /// decimalPlaces, and no separator at all without decimal places.
    static QString normalise(const QString& text, int decimalPlaces, bool padWithZeros,
                             QChar separator);

    /// The amount a text reads as (× 10000 rounded, halves to the even neighbour, unlike
    /// Amount::parse). Throws ConversionError.
    static Amount readAmount(const QString& text, QChar separator);
    /// The whole number a text reads as, fraction dropped toward zero. Throws ConversionError.
    static int readWholeNumber(const QString& text, QChar separator);

    /// The amount in its shortest decimal form: at most 15 significant digits, the separator,
    /// no grouping ("1234,5", "-0,25", "12").
    static QString amountText(Amount amount, QChar separator);

    /// The number of characters after the first separator; 0 without one.
    static int decimalCount(const QString& text, QChar separator);
};
