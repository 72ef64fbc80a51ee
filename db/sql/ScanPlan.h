// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TypedValue.h"
#include "db/sql/RowOrder.h"

#include <QByteArray>

#include <optional>
#include <vector>

/// What a virtual table's xBestIndex asks of its scan, passed to xFilter as the plan text:
/// the order of the rows, the comparisons of number columns the scan may test itself, and
/// the columns the statement reads.
struct ScanPlan {
    /// A comparison of a column with a value: the value is xFilter's argument.
    struct Comparison {
        enum class Op : char {
            Equal = '=',
            Less = '<',
            LessOrEqual = 'l',
            Greater = '>',
            GreaterOrEqual = 'g'
        };
        int field = 0;
        Op op = Op::Equal;
        int argument = 0; ///< an index into xFilter's arguments
        bool operator==(const Comparison&) const = default;
    };

    std::vector<RowOrder::Term> order; ///< empty: the file's order
    std::vector<Comparison> comparisons;
    quint64 columnsUsed = ~quint64(0); ///< a bit per column; bit 63 for every later one
    bool limited = false; ///< a LIMIT may end the scan early: it need not prepare for all rows

    bool operator==(const ScanPlan&) const = default;
    bool uses(int field) const { return (columnsUsed >> (field < 63 ? field : 63)) & 1; }

    /// The plan as text ("o3a,0d;c4>1,4l2;u1f;l"); empty for a plain scan of every column.
    QByteArray encode() const;
    /// The plan of a text; a plain scan for none; nothing when the text is no plan.
    static std::optional<ScanPlan> decode(const char* text);
};

/// The comparisons of a plan with their values, as SQL compares a number column: a row whose
/// value is NULL or compares false fails. The value is the one the table gives the column
/// (TypedValue); text and values taken the QVariant way pass, and so does every row when
/// the value compared with is not a number: SQLite checks each row it gets anyway.
class NumberTest {
public:
    /// Adds a comparison with an integer or a real; with anything else it tests nothing.
    void addInteger(int field, ScanPlan::Comparison::Op op, qint64 value);
    void addReal(int field, ScanPlan::Comparison::Op op, double value);
    bool isEmpty() const { return m_bounds.empty(); }
    /// The fields the comparisons read.
    const std::vector<int>& fields() const { return m_fields; }
    /// Whether a value of the field passes every comparison of it.
    bool passes(int field, const TypedValue& value) const;

private:
    struct Bound {
        int field;
        ScanPlan::Comparison::Op op;
        long double value; ///< holds any 64-bit integer and double exactly
    };
    void add(int field, ScanPlan::Comparison::Op op, long double value);
    std::vector<Bound> m_bounds;
    std::vector<int> m_fields;
};
