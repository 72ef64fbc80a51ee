// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>
#include <QVariant>

/// How field values read as text, in the regional formats of a locale.
namespace FieldText {
/// The short date format with a four-digit year ("dd.MM.yyyy" in Czech).
QString dateFormat(const QLocale& locale = QLocale());
/// The long time format without the time zone ("H:mm:ss" in Czech).
QString timeFormat(const QLocale& locale = QLocale());
QString date(const QDate& date, const QLocale& locale = QLocale());
QString time(const QTime& time, const QLocale& locale = QLocale());
/// Short date, a space and the long time.
QString dateTime(const QDateTime& value, const QLocale& locale = QLocale());
/// A field's value as the grid shows it: NULL is empty, numbers without grouping (floats
/// with the field's decimals when it has some), amounts with two decimals and grouping,
/// Booleans "True"/"False", blobs as "(BLOB)".
QString display(const DatasetField& field, const QVariant& value,
                const QLocale& locale = QLocale());
/// The amount a value holds: numbers and numeric text; nothing for NULL and the rest.
std::optional<Amount> amountOf(const QVariant& value);
} // namespace FieldText
