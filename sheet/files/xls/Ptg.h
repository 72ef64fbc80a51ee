// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

/// Tokens of BIFF8 formulas (the base ids; operand classes are added as 0x20 reference,
/// 0x40 value).
namespace ptg {
constexpr uint8_t Exp = 0x01;
constexpr uint8_t Add = 0x03;
constexpr uint8_t Sub = 0x04;
constexpr uint8_t Mul = 0x05;
constexpr uint8_t Div = 0x06;
constexpr uint8_t Power = 0x07;
constexpr uint8_t Concat = 0x08;
constexpr uint8_t Lt = 0x09;
constexpr uint8_t Le = 0x0A;
constexpr uint8_t Eq = 0x0B;
constexpr uint8_t Ge = 0x0C;
constexpr uint8_t Gt = 0x0D;
constexpr uint8_t Ne = 0x0E;
constexpr uint8_t Uplus = 0x12;
constexpr uint8_t Uminus = 0x13;
constexpr uint8_t Percent = 0x14;
constexpr uint8_t Paren = 0x15;
constexpr uint8_t MissArg = 0x16;
constexpr uint8_t Str = 0x17;
constexpr uint8_t Attr = 0x19;
constexpr uint8_t Err = 0x1C;
constexpr uint8_t Bool = 0x1D;
constexpr uint8_t Int = 0x1E;
constexpr uint8_t Num = 0x1F;
constexpr uint8_t Func = 0x01;    // + class: 0x21, 0x41, 0x61
constexpr uint8_t FuncVar = 0x02; // + class
constexpr uint8_t Ref = 0x04;     // + class
constexpr uint8_t Area = 0x05;    // + class
constexpr uint8_t RefErr = 0x0A;  // + class
constexpr uint8_t AreaErr = 0x0B; // + class
constexpr uint8_t Ref3d = 0x1A;   // + class
constexpr uint8_t Area3d = 0x1B;  // + class
constexpr uint8_t ClassRef = 0x20;
constexpr uint8_t ClassValue = 0x40;
} // namespace ptg
