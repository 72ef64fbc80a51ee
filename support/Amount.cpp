// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Amount.h"

#include "support/Error.h"
#include "support/ExactDecimal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

[[noreturn]] void overflow() {
    throw Error(QStringLiteral("Částka je mimo rozsah."));
}

// Signed overflow is undefined in C++, so the builtin detects it and r is used only when the sum
// fits.
std::int64_t checkedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        overflow();
    return r;
}

std::int64_t checkedMul(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        overflow();
    return r;
}

/// Rounds a count to a multiple of step, halves away from zero.
std::int64_t roundToStep(std::int64_t count, std::int64_t step) {
    // The remainder takes the sign of count, so base is count cut towards zero. With count -12350
    // and step 100, rest is -50 and base -12300; 100 >= 100 then moves it to -12400.
    const std::int64_t rest = count % step;
    std::int64_t base = count - rest;
    if (rest >= 0 ? rest * 2 >= step : -rest * 2 >= step)
        base = checkedAdd(base, rest >= 0 ? step : -step);
    return base;
}

} // namespace

Amount Amount::fromInteger(std::int64_t units) {
    return Amount(checkedMul(units, Scale));
}

Amount Amount::fromDouble(double value) {
    const double scaled = std::round(value * Scale);
    // Tested before the cast, because converting NaN, an infinity or an out-of-range double to an
    // integer is undefined. The limit lies just below 2^63, about 9.223e18.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        overflow();
    return Amount(static_cast<std::int64_t>(scaled));
}

std::optional<Amount> Amount::parse(QStringView text, const QLocale& locale) {
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // The syntax takes single characters, so a locale separator of any other length gives way to a
    // full stop or a blank.
    const ExactDecimal::Syntax syntax{decimal.size() == 1 ? decimal[0] : QChar(u'.'), u'.',
                                      group.size() == 1 ? group[0] : QChar(u' '), false};
    const auto number = ExactDecimal::parse(text.trimmed(), syntax);
    const auto count =
        number ? number->tenThousandths(ExactDecimal::Halves::AwayFromZero) : std::nullopt;
    if (!count)
        return std::nullopt;
    return Amount(*count);
}

QString Amount::format(int decimals, const QLocale& locale, bool grouping) const {
    decimals = std::clamp(decimals, 0, 4);
    // Ends as 10^(4 - decimals): 100 for two decimals, 10000 for none, 1 for four.
    std::int64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    const std::int64_t rounded = roundToStep(m_count, step);
    // The sign comes from the rounded count, so -0.001 with two decimals gives zero without a
    // minus.
    const bool negative = rounded < 0;
    // Work in unsigned so the most negative count has a magnitude too.
    const std::uint64_t magnitude =
        negative ? std::uint64_t(0) - static_cast<std::uint64_t>(rounded) : std::uint64_t(rounded);
    const std::uint64_t whole = magnitude / Scale;
    // With two decimals, count 12345678 is rounded to 12345700: whole is 1234, the remainder 5700,
    // and frac 57.
    const std::uint64_t frac = (magnitude % Scale) / static_cast<std::uint64_t>(step);

    QString digits = QString::number(whole);
    if (grouping) {
        const QString sep = locale.groupSeparator();
        // Works from the right, so an insertion does not shift the positions still to come:
        // 1234567 is split at 4, then at 1.
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, sep);
    }
    QString out = negative ? locale.negativeSign() + digits : digits;
    // The padding keeps leading zeros: frac 5 with two decimals must read "05".
    if (decimals > 0)
        out += locale.decimalPoint() +
               QString::number(frac).rightJustified(decimals, QLatin1Char('0'));
    return out;
}

QString Amount::toPlainString() const {
    // Four decimals guarantee a point, which stops the stripping before it reaches the whole part:
    // "100.0000" becomes "100." and then "100".
    QString s = format(4, QLocale::c(), false);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

Amount Amount::operator-() const {
    // The lowest count has no positive counterpart in 64 bits.
    if (m_count == std::numeric_limits<std::int64_t>::min())
        overflow();
    return Amount(-m_count);
}

Amount Amount::operator+(Amount other) const {
    return Amount(checkedAdd(m_count, other.m_count));
}

Amount Amount::operator-(Amount other) const {
    return *this + (-other);
}

Amount Amount::operator*(std::int64_t factor) const {
    return Amount(checkedMul(m_count, factor));
}

int ZaokrouhliNaCele(Amount x) {
    // The rounded count is a multiple of Scale, so this division loses nothing.
    const std::int64_t whole = roundToStep(x.count(), Amount::Scale) / Amount::Scale;
    if (whole > std::numeric_limits<int>::max() || whole < std::numeric_limits<int>::min())
        throw Error(QStringLiteral("Částka je mimo rozsah."));
    return static_cast<int>(whole);
}

Amount ZaokrouhliNaHalere(Amount x) {
    return Amount::fromCount(roundToStep(x.count(), 100));
}
