// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/NumberTest.h"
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
        using Op = ComparisonOp;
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
