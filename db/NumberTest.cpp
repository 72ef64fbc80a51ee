// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/NumberTest.h"

#include <algorithm>

// Collects numeric bounds on fields and tests typed values against them. Bounds on one field are
// joined by AND, and m_fields lists each bounded field once, in the order first added. Integers
// and reals are both widened to long double, so one comparison serves them all.
void NumberTest::add(int field, ComparisonOp op, long double value) {
    m_bounds.push_back({field, op, value});
    if (std::find(m_fields.begin(), m_fields.end(), field) == m_fields.end())
        m_fields.push_back(field);
}

void NumberTest::addInteger(int field, ComparisonOp op, qint64 value) {
    // On x86 a long double holds every qint64 exactly; a double would round 9007199254740993 to
    // 9007199254740992.
    add(field, op, static_cast<long double>(value));
}

void NumberTest::addReal(int field, ComparisonOp op, double value) {
    add(field, op, static_cast<long double>(value));
}

bool NumberTest::holds(long double v, ComparisonOp op, long double bound) {
    switch (op) {
    case ComparisonOp::Equal:
        return v == bound;
    case ComparisonOp::Less:
        return v < bound;
    case ComparisonOp::LessOrEqual:
        return v <= bound;
    case ComparisonOp::Greater:
        return v > bound;
    case ComparisonOp::GreaterOrEqual:
        return v >= bound;
    }
    return true;
}

// NULL fails every comparison. Text and other kinds are not judged here and pass, so true does not
// prove that the bound holds for them.
bool NumberTest::holds(const TypedValue& value, ComparisonOp op, long double bound) {
    switch (value.kind) {
    case TypedValue::Kind::Null:
        return false;
    case TypedValue::Kind::Integer:
        return holds(static_cast<long double>(value.integer), op, bound);
    case TypedValue::Kind::Real: // NaN (NULL in SQL) compares false
        return holds(static_cast<long double>(value.real), op, bound);
    case TypedValue::Kind::Text:
    case TypedValue::Kind::Other:
        return true;
    }
    return true;
}

// With >= 10 and < 20 on field 2, the value 25 meets the first bound and fails the second. A field
// without bounds passes.
bool NumberTest::passes(int field, const TypedValue& value) const {
    for (const Bound& b : m_bounds)
        if (b.field == field && !holds(value, b.op, b.value))
            return false;
    return true;
}
