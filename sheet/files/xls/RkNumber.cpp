// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/RkNumber.h"

#include <cmath>
#include <cstring>

namespace {
// Packs a double into 32 bits and back, with the two lowest bits as flags: 0x02 marks a 30-bit
// whole number, 0x01 a value to divide by 100.
constexpr double Low = -(1 << 29);
constexpr double High = (1 << 29) - 1;
} // namespace

double RkNumber::decode(uint32_t rk) {
    double value;
    if (rk & 0x02) {
        value = double(int32_t(rk) >> 2);
    } else {
        const uint64_t bits = uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

namespace {
/// The value as a 30-bit whole number when it is one.
std::optional<int32_t> wholeInRange(double value) {
    // Written negated so that NaN fails too; converting a double outside the range of int32_t
    // would be undefined.
    if (!(value >= Low && value <= High))
        return std::nullopt;
    const auto whole = int32_t(value); // in range: the conversion only drops the fraction
    return double(whole) == value ? std::optional<int32_t>(whole) : std::nullopt;
}
} // namespace

std::optional<uint32_t> RkNumber::encode(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    if (const auto whole = wholeInRange(value); whole && !(value == 0 && std::signbit(value)))
        return (uint32_t(*whole) << 2) | 0x02;
    if (const auto hundredths = wholeInRange(value * 100)) {
        const uint32_t rk = (uint32_t(*hundredths) << 2) | 0x03;
        // The product may round to a whole number, so the division must give the value back: 0.25
        // becomes 25, stored as 103, and 25 / 100 matches.
        if (decode(rk) == value)
            return rk;
    }
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if ((bits & 0x3FFFFFFFFull) == 0)
        return uint32_t(bits >> 32);
    return std::nullopt;
}
