// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/Dataset.h"

#include <QString>
#include <QVariant>

/// Turns what a user typed into a grid cell into the value its field holds.
namespace FieldInput {
/// The value for a field from text in the regional formats of QLocale(): empty text is
/// NULL; numbers, amounts, dates, times and Booleans are parsed. Raises Error naming the
/// field when the text is no such value, or when the field cannot be typed into (blobs).
QVariant parse(const DatasetField& field, const QString& text);
/// The text a cell editor starts with for a value (the grid's own text for it).
QString editText(const DatasetField& field, const QVariant& value);
} // namespace FieldInput
