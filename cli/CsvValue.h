// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TypedValue.h"
#include "db/sql/Dataset.h"

#include <string>

/// One value of a result in its CSV form, written from the typed value as UTF-8 straight
/// into the output: the same text CsvWriter::field gives for the value's QVariant, without
/// making a QVariant or a QString.
namespace CsvValue {
/// Appends the value to out (quoted when needed); false, with out unchanged, when the value
/// must take the QVariant way (Other, text that is no valid UTF-8 or starts with a byte
/// order mark, numbers the plain form
/// rounds at an exact tie, dates not in ISO form, date-times, amounts out of range).
bool append(const DatasetField& field, const TypedValue& value, std::string& out);
/// The parts: a real with a fixed number of decimals, and with 15 significant digits
/// (shortest form); false when the formatting must be left to Qt's.
bool appendFixed(double value, int decimals, std::string& out);
bool appendGeneral(double value, std::string& out);
/// An amount of ten-thousandths without its trailing zeros ("-1.5", "20").
void appendAmount(qint64 count, std::string& out);
} // namespace CsvValue
