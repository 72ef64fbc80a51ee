// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

/// A money amount: a signed 64-bit count of ten-thousandths. Arithmetic is exact; an
/// operation whose result does not fit raises Error.
class Amount {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Amount() = default;
    static constexpr Amount fromCount(std::int64_t count) { return Amount(count); }
    /// A whole number of units.
    static Amount fromInteger(std::int64_t units);
    /// The nearest count to value × 10000 (how a sheet's number is read back).
    static Amount fromDouble(double value);

    constexpr std::int64_t count() const { return m_count; }
    /// count ÷ 10000, the number written into a sheet cell.
    double toDouble() const { return static_cast<double>(m_count) / Scale; }

    /// Parses "1234.5", "-0,25", "1 234,50" with the locale's decimal and group separators
    /// (a full stop is always accepted as the decimal point). More than four decimals are
    /// rounded half away from zero. Returns nothing for text that is no number.
    static std::optional<Amount> parse(QStringView text, const QLocale& locale = QLocale());

    /// Formats with the given number of decimals (0 to 4, rounded half away from zero),
    /// with or without the locale's group separator.
    QString format(int decimals = 2, const QLocale& locale = QLocale(), bool grouping = true) const;
    /// Plain form for files and scripts: full stop, no grouping, the decimals it needs.
    QString toPlainString() const;

    Amount operator-() const;
    Amount operator+(Amount other) const;
    Amount operator-(Amount other) const;
    Amount operator*(std::int64_t factor) const;
    Amount& operator+=(Amount other) { return *this = *this + other; }
    Amount& operator-=(Amount other) { return *this = *this - other; }
    constexpr auto operator<=>(const Amount&) const = default;

private:
    constexpr explicit Amount(std::int64_t count) : m_count(count) {}
    std::int64_t m_count = 0;
};

/// Rounds to a whole number, halves away from zero.
int ZaokrouhliNaCele(Amount x);
/// Rounds to two decimals (whole hundredths), halves away from zero.
Amount ZaokrouhliNaHalere(Amount x);
