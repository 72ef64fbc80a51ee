// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

/// Rows from which the values of a term are gathered by two threads, half each.
constexpr size_t RowsPerThread = 65536;

/// The rowids sorted by the terms (the source's values as the transaction sees them). The
/// values of at least 2 × rowsPerThread rows are gathered by two threads; the order is the
/// same either way.
RowIds sort(const TableSource& source, const std::vector<Term>& terms, RowIds rowids,
            size_t rowsPerThread = RowsPerThread);

} // namespace RowOrder
