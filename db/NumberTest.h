// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TypedValue.h"

#include <vector>

/// A comparison of a number column with a value.
enum class ComparisonOp : char {
    Equal = '=',
    Less = '<',
    LessOrEqual = 'l',
    Greater = '>',
    GreaterOrEqual = 'g'
};

/// Comparisons of number columns with values, as SQL compares a number column: a row whose
/// value is NULL or compares false fails. The value is the one the table gives the column
/// (TypedValue); text and values taken the QVariant way pass, and so does every row when
/// the value compared with is not a number: SQL checks each row it gets anyway.
class NumberTest {
public:
    struct Bound {
        int field;
        ComparisonOp op;
        long double value; ///< holds any 64-bit integer and double exactly
    };

    /// Adds a comparison with an integer or a real; with anything else it tests nothing.
    void addInteger(int field, ComparisonOp op, qint64 value);
    void addReal(int field, ComparisonOp op, double value);
    bool isEmpty() const { return m_bounds.empty(); }
    /// The fields the comparisons read.
    const std::vector<int>& fields() const { return m_fields; }
    const std::vector<Bound>& bounds() const { return m_bounds; }
    /// Whether a value of the field passes every comparison of it.
    bool passes(int field, const TypedValue& value) const;
    /// Whether a value compares true with a bound, as SQL compares: NULL never does.
    static bool holds(const TypedValue& value, ComparisonOp op, long double bound);
    /// Whether a number compares true with a bound.
    static bool holds(long double value, ComparisonOp op, long double bound);

private:
    void add(int field, ComparisonOp op, long double value);
    std::vector<Bound> m_bounds;
    std::vector<int> m_fields;
};
