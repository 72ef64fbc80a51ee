// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

/// Adds numbers the way money must add up: every real that is a decimal of at most four
/// places (what an amount or a numeric field with decimals holds) is taken as that decimal
/// and added exactly in ten-thousandths, integers exactly too. As long as no other real
/// came in, the sum is exact and value() is the double nearest to it; once one did, the
/// sum is the plain floating-point one, added in the order the numbers came.
class DecimalSum {
public:
    __extension__ typedef __int128 Wide;
    __extension__ typedef unsigned __int128 WideUnsigned;

    /// Adds a real.
    void add(double value);
    /// Adds a whole number.
    void add(std::int64_t value);
    /// Takes back a real or a whole number added before (a window frame moving on).
    void remove(double value);
    void remove(std::int64_t value);

    /// True while every real added (and not taken back) was a decimal of four places.
    bool isExact() const { return m_inexact == 0; }
    /// The sum: the double nearest to the exact sum while isExact(), else the float sum.
    double value() const;
    /// The sum divided by count (count > 0), rounded once.
    double mean(std::int64_t count) const;

    /// The exact sum in ten-thousandths (meaningful while isExact()).
    Wide count() const { return m_count; }

    /// The ten-thousandths a real holds when it is a decimal of at most four places.
    static bool fixedPoint(double value, std::int64_t& count);

private:
    Wide m_count = 0;           ///< exact sum in ten-thousandths
    double m_float = 0;         ///< the plain floating-point sum
    std::int64_t m_inexact = 0; ///< reals added that are no four-place decimal
};
