// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The checks every table makes before it reads a row, writes one or makes a new file;
/// each raises Error naming the file.
namespace TableChecks {
/// The row exists (0 ≤ row < rows).
void row(const QString& path, qint64 row, qint64 rows);
/// The table is open for writing and, when values ≥ 0, is given one value per field.
void writable(const QString& path, bool isWritable, qsizetype values = -1, qsizetype fields = 0);
/// A new table may be made at path with that many fields (no file there, 1 to 255 fields).
void newTable(const QString& path, qsizetype fields);
} // namespace TableChecks
