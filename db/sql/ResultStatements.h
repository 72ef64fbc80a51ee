// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

/// Statements derived from the one a query result runs.
namespace ResultStatements {
/// Gives its rows from the row on (numbered from 0) with an OFFSET, which SQLite skips
/// without computing their columns; nothing when the statement has its own outer LIMIT.
std::optional<QString> fromRow(const QString& sql, qint64 row);
} // namespace ResultStatements
