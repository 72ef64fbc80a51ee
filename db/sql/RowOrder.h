// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TypedValue.h"
#include "support/LargePages.h"

#include <QByteArray>

#include <optional>
#include <vector>

class TableSource;

/// Rows of a table sorted the way SQL sorts them, so that the virtual table can hand
/// them over in the order an ORDER BY or GROUP BY asks for and SQLite need not sort.
///
/// Each term's values are gathered into a dictionary of distinct values, keyed by the
/// bytes of the record where the file has them (a column of few values is decoded and
/// compared a few times, not once per row); the distinct values are ordered once (text of
/// the Czech collation by sort keys made once per value into one buffer, compared eight
/// bytes at a time) and the rows are then placed by counting sorts, from the last term to
/// the first. Rows with equal keys keep their order. The arrays of a row each live in 2 MB
/// pages (LargeVector): their first touch would cost more than the sort otherwise.
namespace RowOrder {

/// One term: a field (column) and its direction. NULLs come first ascending, last
/// descending, as in SQLite.
struct Term {
    int field = 0;
    bool descending = false;
    bool operator==(const Term&) const = default;
};

/// The plan text a virtual table passes from xBestIndex to xFilter ("o3a,0d").
QByteArray encode(const std::vector<Term>& terms);
/// The terms of a plan text; nothing when the text is no plan.
std::optional<std::vector<Term>> decode(const char* plan);

/// Rowids in the order a scan gives them (a million rows fill megabytes: LargeVector).
using RowIds = LargeVector<qint64>;

/// Rows sorted, with values of theirs taken out while sorting, so that a read in this order
/// need not go to each row's record: the first term's value (its distinct values were
/// decoded once each for the sort) and the values of the number fields asked for (decoded
/// while the sort read the first term's values from the same records).
struct Ordered {
    /// A value kept: a number, NULL, or Other (the row's record gives it).
    struct Number {
        union {
            qint64 integer;
            double real;
        };
        TypedValue::Kind kind = TypedValue::Kind::Other;
    };
    /// A distinct value of the first term; text lies in texts.
    struct Distinct {
        TypedValue::Kind kind = TypedValue::Kind::Other;
        qint64 integer = 0;
        double real = 0;
        size_t textAt = 0;
        size_t textLength = 0;
    };

    RowIds rowids;
    int firstField = -1;
    LargeVector<quint32> firstIds; ///< by position: the first term's value
    std::vector<Distinct> distinct;
    LargeBuffer texts;
    std::vector<int> numberFields;
    std::vector<LargeVector<Number>> numbers; ///< for each number field, by rowid - 1

    /// The value of a field of the row at a position, as TableSource::typedValue gives it;
    /// Other when it was not kept (text points into this).
    TypedValue value(size_t position, int field) const;
    /// Starts loading the kept numbers of the row at a position (a read in order soon wants
    /// them).
    void prefetch(size_t position) const;
};

/// Rows from which the values of a term are gathered by two threads, half each.
constexpr size_t RowsPerThread = 65536;

/// The rowids sorted by the terms (the source's values as the transaction sees them), with
/// the values of numberFields kept (fields that hold numbers). The values of at least
/// 2 × rowsPerThread rows are gathered by two threads; the result is the same either way.
Ordered sort(const TableSource& source, const std::vector<Term>& terms, RowIds rowids,
             const std::vector<int>& numberFields = {}, size_t rowsPerThread = RowsPerThread);

} // namespace RowOrder
