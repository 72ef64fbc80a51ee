// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TableFile.h"

/// How a field of the dataset goes into a report: its heading, its alignment and whether
/// its cells are amounts with a column total.
enum class ColumnKind {
    Text,    ///< the field's text, left-aligned (text, dates, times, Booleans, memo)
    Integer, ///< the field's text, right-aligned; no total (integers of every width)
    Amount,  ///< an amount, right-aligned, with a column total (currency, float, BCD)
    None,    ///< nothing is written (blobs); the column keeps its width
};

/// The kind of report column a field type gives.
ColumnKind columnKind(FieldType type);
