// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QDateTime>

#include <optional>

/// The binary encodings of dBASE 7 and Visual FoxPro fields, both ways.
namespace DbfBinary {
/// dBASE 7 long (I, +): big-endian with the sign bit flipped, so bytes sort as numbers.
qint32 readSortableInt(QByteArrayView bytes);
void writeSortableInt(char* out, qint32 value);
/// dBASE 7 double (O): big-endian, sign bit set on positives, negatives inverted.
/// signOnly reads negatives that only had their sign bit flipped (FoxPro headers).
double readSortableDouble(QByteArrayView bytes, bool signOnly);
void writeSortableDouble(char* out, double value);
/// Visual FoxPro date-time (T): Julian day and milliseconds, little-endian; 0 is NULL.
std::optional<QDateTime> readFoxDateTime(QByteArrayView bytes);
void writeFoxDateTime(char* out, const QDateTime& value);
/// dBASE 7 timestamp (@): big-endian double of milliseconds from 1 January 1 (day 1).
std::optional<QDateTime> readDBase7Timestamp(QByteArrayView bytes);
void writeDBase7Timestamp(char* out, const QDateTime& value);
} // namespace DbfBinary
