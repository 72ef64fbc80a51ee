// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Amount.h"

#include <QDateTime>
#include <QVariant>

#include <optional>

/// Reading a value given for a field (from the grid's editor or from SQL) as the kind the
/// field stores. Text is read in the user's regional format and in ISO form. Each returns
/// nothing when the value is not of that kind.
namespace ValueConversion {
std::optional<Amount> toAmount(const QVariant& value);
std::optional<qint64> toInteger(const QVariant& value);
std::optional<double> toDouble(const QVariant& value);
std::optional<QDate> toDate(const QVariant& value);
std::optional<QTime> toTime(const QVariant& value);
std::optional<QDateTime> toDateTime(const QVariant& value);
std::optional<bool> toBoolean(const QVariant& value);
/// Whether the value is NULL (an invalid variant or a null of any type).
bool isNull(const QVariant& value);
} // namespace ValueConversion
