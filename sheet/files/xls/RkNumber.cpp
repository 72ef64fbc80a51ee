// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/RkNumber.h"

#include <cmath>
#include <cstring>

namespace {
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

std::optional<uint32_t> RkNumber::encode(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    if (value >= Low && value <= High && value == std::trunc(value) &&
        !(value == 0 && std::signbit(value)))
        return (uint32_t(int32_t(value)) << 2) | 0x02;
    const double hundred = value * 100;
    if (hundred >= Low && hundred <= High && hundred == std::trunc(hundred)) {
        const uint32_t rk = (uint32_t(int32_t(hundred)) << 2) | 0x03;
        if (decode(rk) == value)
            return rk;
    }
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if ((bits & 0x3FFFFFFFFull) == 0)
        return uint32_t(bits >> 32);
    return std::nullopt;
}
