// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ExactDecimal.h"

#include <algorithm>
#include <limits>

namespace {

bool isDigit(QChar c) {
    // Only ASCII digits pass, so subtracting '0' in parse() gives 0 to 9.
    return c >= u'0' && c <= u'9';
}

bool isBlank(QChar c) {
    // Space, no-break space and narrow no-break space.
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

// Exponents beyond this make every number overflow or vanish; clamping keeps the sums safe.
constexpr long ExponentLimit = 100000;

} // namespace

// The number is held as its digits times ten to m_exponent: "12.50" gives the digits 1250 and the
// exponent -2.
std::optional<ExactDecimal> ExactDecimal::parse(QStringView text, const Syntax& syntax) {
    ExactDecimal number;
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        number.m_negative = text[i++] == u'-';
    bool anyDigit = false;
    bool inFraction = false;
    long fractionDigits = 0; // digits read after the separator
    long keptFraction = 0;   // of them, those up to the last digit kept
    long droppedWhole = 0;   // digits before the separator beyond the ones kept
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            anyDigit = true;
            // Counted before leading zeros are skipped, because they still set the place: "0.05"
            // keeps the digit 5 with the exponent -2.
            fractionDigits += inFraction ? 1 : 0;
            const auto digit = static_cast<std::uint8_t>(c.unicode() - u'0');
            // Zeros are not stored before the first other digit, so a zero ends with m_count 0,
            // which scaled() relies on.
            if (number.m_count == 0 && digit == 0)
                continue; // a leading zero
            if (number.m_count < Kept) {
                number.m_digits[number.m_count++] = digit;
                keptFraction = fractionDigits;
            } else {
                droppedWhole += inFraction ? 0 : 1;
                // Remembers that something other than zero was cut off, so isExactHalf() does not
                // take the kept digits for an exact half.
                number.m_moreDigits = number.m_moreDigits || digit != 0;
            }
        } else if (!inFraction && (c == syntax.decimal ||
                                   (!syntax.otherDecimal.isNull() && c == syntax.otherDecimal))) {
            inFraction = true;
        } else if (!inFraction && !syntax.group.isNull() && (c == syntax.group || isBlank(c))) {
            // Separators are skipped wherever they stand in the whole part; the size of the groups
            // is not checked.
            continue;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    long exponent = 0;
    if (syntax.exponent && i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'-' || text[i] == u'+'))
            negativeExponent = text[i++] == u'-';
        // An exponent needs at least one digit: "1e" and "1e+" are refused.
        if (i >= n || !isDigit(text[i]))
            return std::nullopt;
        for (; i < n && isDigit(text[i]); ++i)
            exponent = std::min<long>(exponent * 10 + text[i].digitValue(), ExponentLimit);
        exponent = negativeExponent ? -exponent : exponent;
    }
    // The whole text must have been used, so "12x" is no number.
    if (i != n)
        return std::nullopt;
    // Beyond any number that fits, and beyond any fraction that still counts.
    number.m_exponent = static_cast<int>(std::clamp<long>(exponent + droppedWhole - keptFraction,
                                                          -4 * ExponentLimit, 4 * ExponentLimit));
    return number;
}

bool ExactDecimal::isExactHalf(long from) const {
    if (m_moreDigits || from < 0 || from >= m_count || m_digits[from] != 5)
        return false;
    return std::all_of(m_digits.begin() + from + 1, m_digits.begin() + m_count,
                       [](std::uint8_t digit) { return digit == 0; });
}

std::optional<std::uint64_t> ExactDecimal::scaled(int shift, std::uint64_t limit,
                                                  std::optional<Halves> rounding) const {
    // Zero has no digits, and its exponent does not matter.
    if (m_count == 0)
        return 0;
    // Digits before the point once the number is multiplied by ten to shift: 12.345 with shift 4
    // has 5 - 3 + 4 = 6, giving 123450.
    const long wholeDigits = long(m_count) + m_exponent + shift;
    // The largest 64-bit value has 20 digits and the first digit here is not zero, so more cannot
    // fit. This also keeps the loop short for huge exponents.
    if (wholeDigits > 20)
        return std::nullopt;
    std::uint64_t value = 0;
    for (long i = 0; i < wholeDigits; ++i) {
        const unsigned digit = i < m_count ? m_digits[i] : 0u;
        // Twenty digits may still be too many, so each step is checked.
        if (__builtin_mul_overflow(value, 10u, &value) ||
            __builtin_add_overflow(value, digit, &value))
            return std::nullopt;
    }
    // The digit below the last whole one decides (kept: a number that fits has fewer whole
    // digits than are kept).
    if (rounding && wholeDigits >= 0 && wholeDigits < m_count && m_digits[wholeDigits] >= 5) {
        // With shift 4, 0.00025 is 2.5 and stays at 2 under ToEven, while 0.00035 is 3.5 and goes
        // up to 4.
        const bool stays =
            *rounding == Halves::ToEven && value % 2 == 0 && isExactHalf(wholeDigits);
        value += stays ? 0 : 1;
    }
    // Tested after rounding, so a value that rounds up past the limit is refused too.
    if (value > limit)
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> ExactDecimal::tenThousandths(Halves halves) const {
    constexpr std::uint64_t max = std::numeric_limits<std::int64_t>::max();
    // The negative range reaches one further than the positive one, hence max + 1.
    const auto value = scaled(4, m_negative ? max + 1 : max, halves);
    if (!value)
        return std::nullopt;
    // Negating while unsigned lets the lowest value, whose magnitude has no positive std::int64_t,
    // come out without signed overflow.
    return m_negative ? static_cast<std::int64_t>(0 - *value) : static_cast<std::int64_t>(*value);
}

std::optional<std::int32_t> ExactDecimal::wholePart() const {
    constexpr std::uint64_t max = std::numeric_limits<std::int32_t>::max();
    // Without rounding the fraction is cut off: 2.9 gives 2 and -2.9 gives -2.
    const auto value = scaled(0, m_negative ? max + 1 : max, std::nullopt);
    if (!value)
        return std::nullopt;
    // Widened first, because 2147483648 must be negated before it fits 32 bits.
    return m_negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(*value))
                      : static_cast<std::int32_t>(*value);
}
