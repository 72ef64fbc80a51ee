// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

/// A decimal number read exactly from text: its sign, its leading significant digits and a
/// power of ten. The one reader of decimal text in the program: amounts in table files,
/// typed numbers and amounts. No binary floating point and no allocation.
class ExactDecimal {
public:
    /// What the text may hold besides an optional sign and digits with at most one decimal
    /// separator.
    struct Syntax {
        QChar decimal = u'.';
        /// A second decimal separator accepted as well (null: none).
        QChar otherDecimal;
        /// Blanks (also the no-break spaces) and this group separator are skipped before
        /// the decimal separator (null: no grouping at all).
        QChar group;
        /// An exponent may follow: "e" or "E", an optional sign and digits.
        bool exponent = false;
    };

    /// Nothing when the text is no number (at least one digit must come before an
    /// exponent).
    static std::optional<ExactDecimal> parse(QStringView text, const Syntax& syntax);

    /// Which way an exact half goes when a number is rounded.
    enum class Halves {
        AwayFromZero, ///< amounts in table files and typed into the program's text fields
        ToEven,       ///< the number fields' amounts
    };

    /// The number × 10000 rounded to the nearest whole number, halves as asked; nothing
    /// when that does not fit a signed 64-bit integer.
    std::optional<std::int64_t> tenThousandths(Halves halves) const;
    /// The number with its fraction dropped toward zero; nothing outside the 32-bit range.
    std::optional<std::int32_t> wholePart() const;

private:
    /// Significant digits kept: more than a 64-bit count has, plus the digit that rounds.
    static constexpr int Kept = 24;

    /// The whole part of the number × 10^shift and whether it fits the limit; with a
    /// rounding the dropped fraction rounds it, without one it is cut off.
    std::optional<std::uint64_t> scaled(int shift, std::uint64_t limit,
                                        std::optional<Halves> rounding) const;
    /// Whether the digits from index `from` on are exactly one half of the digit before.
    bool isExactHalf(long from) const;

    bool m_negative = false;
    /// The leading significant digits (0..9), no leading zeros; none for zero.
    std::array<std::uint8_t, Kept> m_digits{};
    int m_count = 0;
    /// number = digits × 10^m_exponent, plus less than one unit of the last digit kept.
    int m_exponent = 0;
    /// A digit other than 0 came after the last digit kept.
    bool m_moreDigits = false;
};
