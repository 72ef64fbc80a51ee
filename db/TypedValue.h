// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <string_view>

/// A value decoded straight from a record for the paths that read every value (SQL
/// results, exports): no QVariant and no QString, text as UTF-8 in a buffer the reader
/// owns. It travels as SQL's storage classes do: dates as ISO text, Booleans and integers
/// as integers, amounts and floats as reals. Other means the value takes the QVariant way
/// (TableFile::value).
struct TypedValue {
    enum class Kind { Null, Integer, Real, Text, Other };
    Kind kind = Kind::Other;
    qint64 integer = 0;
    double real = 0;
    std::string_view text;

    static TypedValue null() { return {Kind::Null, 0, 0, {}}; }
    static TypedValue ofInteger(qint64 v) { return {Kind::Integer, v, 0, {}}; }
    static TypedValue ofReal(double v) { return {Kind::Real, 0, v, {}}; }
    static TypedValue ofText(std::string_view v) { return {Kind::Text, 0, 0, v}; }
};
