// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

/// Statements derived from the one a query result runs.
namespace ResultStatements {
/// Counts its rows: without trailing semicolons and without its outer ORDER BY (the order
/// changes no count, and sorting costs).
QString counting(const QString& sql);
/// Gives its rows from the row on (numbered from 0) with an OFFSET, which SQLite skips
/// without computing their columns; nothing when the statement has its own outer LIMIT.
std::optional<QString> fromRow(const QString& sql, qint64 row);
} // namespace ResultStatements
