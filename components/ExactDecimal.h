// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

/// A decimal number read exactly from text: its sign, its significant digits and a power of
/// ten. Reading it as an amount or a whole number involves no binary floating point.
class ExactDecimal {
public:
    /// Reads an optional sign, digits with at most one separator and an optional exponent
    /// ("e" or "E", an optional sign, digits); at least one digit must come before the
    /// exponent. Nothing when the text is no number.
    static std::optional<ExactDecimal> parse(QStringView text, QChar separator);

    /// The number × 10000 rounded to the nearest whole number, halves to the even neighbour;
    /// nothing when that does not fit a signed 64-bit integer.
    std::optional<std::int64_t> tenThousandths() const;
    /// The number with its fraction dropped toward zero; nothing outside the 32-bit range.
    std::optional<std::int32_t> wholePart() const;

private:
    /// The whole part of digits × 10^shift (fraction dropped) and whether it fits the limit;
    /// roundHalfEven rounds the dropped fraction instead.
    std::optional<std::uint64_t> scaled(int shift, std::uint64_t limit, bool roundHalfEven) const;

    bool m_negative = false;
    QString m_digits; ///< significant digits, no leading or trailing zeros; empty for zero
    int m_exponent = 0;
};
