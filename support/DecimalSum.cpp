// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DecimalSum.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr std::int64_t Scale = 10000;
/// Counts up to 2^53 are doubles exactly, so count / 10000 rounds once.
constexpr double ExactLimit = 9007199254740992.0;

/// The double nearest to count / divisor, rounded once (through the decimal text when the
/// numbers are beyond what a double holds exactly).
double nearest(DecimalSum::Wide count, DecimalSum::Wide divisor) {
    const bool negative = count < 0;
    DecimalSum::WideUnsigned magnitude = negative ? -static_cast<DecimalSum::WideUnsigned>(count)
                                                  : static_cast<DecimalSum::WideUnsigned>(count);
    if (divisor == Scale && magnitude < static_cast<DecimalSum::WideUnsigned>(ExactLimit)) {
        const double v = static_cast<double>(magnitude) / Scale;
        return negative ? -v : v;
    }
    // Long division to 25 decimals past the point: far below half a unit of a double's
    // last place for any quotient of these magnitudes.
    const auto d = static_cast<DecimalSum::WideUnsigned>(divisor);
    DecimalSum::WideUnsigned whole = magnitude / d;
    DecimalSum::WideUnsigned rest = magnitude % d;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
        whole /= 10;
    } while (whole != 0);
    digits += '.';
    for (int i = 0; i < 25; ++i) {
        rest *= 10;
        digits += static_cast<char>('0' + static_cast<int>(rest / d));
        rest %= d;
    }
    if (negative)
        digits.insert(digits.begin(), '-');
    return std::strtod(digits.c_str(), nullptr);
}

} // namespace

bool DecimalSum::fixedPoint(double value, std::int64_t& count) {
    const double scaled = std::nearbyint(value * Scale);
    if (!(std::fabs(scaled) < ExactLimit))
        return false;
    count = static_cast<std::int64_t>(scaled);
    return static_cast<double>(count) / Scale == value;
}

void DecimalSum::add(double value) {
    m_float += value;
    std::int64_t count = 0;
    if (fixedPoint(value, count))
        m_count += count;
    else
        ++m_inexact;
}

void DecimalSum::add(std::int64_t value) {
    m_float += static_cast<double>(value);
    m_count += static_cast<DecimalSum::Wide>(value) * Scale;
}

void DecimalSum::remove(double value) {
    m_float -= value;
    std::int64_t count = 0;
    if (fixedPoint(value, count))
        m_count -= count;
    else
        --m_inexact;
}

void DecimalSum::remove(std::int64_t value) {
    m_float -= static_cast<double>(value);
    m_count -= static_cast<DecimalSum::Wide>(value) * Scale;
}

double DecimalSum::value() const {
    return isExact() ? nearest(m_count, Scale) : m_float;
}

double DecimalSum::mean(std::int64_t count) const {
    if (!isExact())
        return m_float / static_cast<double>(count);
    return nearest(m_count, static_cast<DecimalSum::Wide>(count) * Scale);
}
