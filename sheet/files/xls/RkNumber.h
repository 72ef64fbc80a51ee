// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

/// The 30-bit RK form of numbers: whole numbers and hundredths, or a double whose low
/// 34 bits are zero.
namespace RkNumber {
/// The RK value of a number when it has one that decodes back to exactly the same number.
std::optional<uint32_t> encode(double value);
/// The number of an RK value.
double decode(uint32_t rk);
} // namespace RkNumber
