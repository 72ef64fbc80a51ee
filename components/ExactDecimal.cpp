// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/ExactDecimal.h"

#include <limits>

namespace {

// Turns text into a sign, a string of decimal digits and a power of ten, then reads that back as a
// scaled or whole integer. parse() strips the outer zeros and moves the trailing ones into the
// exponent; scaled() relies on that form for its size test and its rounding. tenThousandths() and
// wholePart() choose the shift, the rounding and a limit that depends on the sign, then put the
// sign back. Digits are the characters 0 to 9 alone, not the other Unicode digits.
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Exponents beyond this make every number overflow or vanish; clamping keeps the sums safe.
constexpr int kExponentLimit = 100000;

} // namespace

std::optional<ExactDecimal> ExactDecimal::parse(QStringView text, QChar separator) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    ExactDecimal number;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        number.m_negative = text[i++] == QLatin1Char('-');
    QString digits;
    int fractionDigits = 0;
    bool separatorSeen = false;
    for (; i < n; ++i) {
        if (isDigit(text[i])) {
            digits += text[i];
            fractionDigits += separatorSeen ? 1 : 0;
        } else if (text[i] == separator && !separatorSeen) {
            separatorSeen = true;
        } else {
            break;
        }
    }
    if (digits.isEmpty())
        return std::nullopt;
    long exponent = 0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
            negativeExponent = text[i++] == QLatin1Char('-');
        if (i >= n || !isDigit(text[i]))
            return std::nullopt;
        // The digits are consumed even after the value is clamped, or the end-of-text test below
        // would refuse the number.
        for (; i < n && isDigit(text[i]); ++i)
            exponent = std::min<long>(exponent * 10 + text[i].digitValue(), kExponentLimit);
        exponent = negativeExponent ? -exponent : exponent;
    }
    if (i != n)
        return std::nullopt;

    qsizetype first = 0;
    while (first < digits.size() && digits[first] == QLatin1Char('0'))
        ++first;
    qsizetype last = digits.size();
    while (last > first && digits[last - 1] == QLatin1Char('0'))
        --last;
    // With a comma as separator, "12,50e1" collects "1250"; one trailing zero goes, so the digits
    // are "125" and the exponent is 1 - 2 + 1 = 0.
    number.m_digits = digits.mid(first, last - first);
    number.m_exponent =
        static_cast<int>(exponent) - fractionDigits + static_cast<int>(digits.size() - last);
    return number;
}

std::optional<std::uint64_t> ExactDecimal::scaled(int shift, std::uint64_t limit,
                                                  bool roundHalfEven) const {
    const qsizetype len = m_digits.size();
    // Zero has no digits; leaving early keeps "0e50" a zero instead of failing the length test.
    if (len == 0)
        return 0;
    const qsizetype wholeDigits = len + shift;
    // The first digit is not zero, so 21 whole digits mean at least 10^20, more than 64 bits hold.
    if (wholeDigits > 20)
        return std::nullopt;
    std::uint64_t value = 0;
    for (qsizetype i = 0; i < wholeDigits; ++i) {
        const unsigned digit = i < len ? static_cast<unsigned>(m_digits[i].digitValue()) : 0u;
        if (__builtin_mul_overflow(value, 10u, &value) ||
            __builtin_add_overflow(value, digit, &value))
            return std::nullopt;
    }
    // With a negative count of whole digits the value is below 0.1 and stays 0.
    if (roundHalfEven && wholeDigits >= 0 && wholeDigits < len) {
        // Trailing zeros are stripped, so the dropped part is exactly one half only when it
        // is the single digit 5.
        const int firstDropped = m_digits[wholeDigits].digitValue();
        const bool exactHalf = firstDropped == 5 && wholeDigits == len - 1;
        // 2.5 stays 2 and 3.5 becomes 4, while 2.51 becomes 3.
        if (firstDropped > 5 || (firstDropped == 5 && !exactHalf) || (exactHalf && value % 2 == 1))
            ++value;
    }
    if (value > limit)
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> ExactDecimal::tenThousandths() const {
    constexpr std::uint64_t max = std::numeric_limits<std::int64_t>::max();
    const auto value = scaled(m_exponent + 4, m_negative ? max + 1 : max, true);
    if (!value)
        return std::nullopt;
    // Negating while still unsigned lets 2^63 become the lowest 64-bit value.
    return m_negative ? static_cast<std::int64_t>(0 - *value) : static_cast<std::int64_t>(*value);
}

std::optional<std::int32_t> ExactDecimal::wholePart() const {
    constexpr std::uint64_t max = std::numeric_limits<std::int32_t>::max();
    const auto value = scaled(m_exponent, m_negative ? max + 1 : max, false);
    if (!value)
        return std::nullopt;
    // Widened first, because 2147483648 fits 32 bits only once it is negative.
    return m_negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(*value))
                      : static_cast<std::int32_t>(*value);
}
