// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/Dataset.h"

#include <QTextStream>

/// A dataset as CSV for scripts: a header line of field names, commas, fields quoted when
/// they hold a comma, a quote or a line end; numbers with a full stop and no grouping,
/// dates YYYY-MM-DD, times HH:MM:SS, Booleans T/F, memo text whole, NULL empty, blobs in hex.
namespace CsvWriter {
/// Writes every record from the first to the last (the dataset's cursor moves).
void write(Dataset& dataset, QTextStream& out);
/// One value in its CSV form (quoted when needed).
QString field(const DatasetField& field, const QVariant& value);
} // namespace CsvWriter
