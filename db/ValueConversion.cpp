// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/ValueConversion.h"

#include <QLocale>

#include <cmath>

namespace {
bool isText(const QVariant& value) {
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
}
} // namespace

bool ValueConversion::isNull(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

std::optional<Amount> ValueConversion::toAmount(const QVariant& value) {
    if (value.canConvert<Amount>() && value.userType() == qMetaTypeId<Amount>())
        return value.value<Amount>();
    if (isText(value)) {
        const QString text = value.toString();
        if (auto parsed = Amount::parse(text))
            return parsed;
        return Amount::parse(text, QLocale::c());
    }
    // Bool is not among these types, so a Boolean gives no amount; toInteger() handles it before
    // calling here.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Long:
        return Amount::fromInteger(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // NaN and infinity have no amount and are turned away before fromDouble() sees them.
        if (!std::isfinite(value.toDouble()))
            return std::nullopt;
        return Amount::fromDouble(value.toDouble());
    default:
        return std::nullopt;
    }
}

std::optional<qint64> ValueConversion::toInteger(const QVariant& value) {
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
        value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::Bool)
        return value.toLongLong();
    const std::optional<Amount> amount = toAmount(value);
    // count() holds the amount in units of 1/Scale, so a remainder means a fraction. If Scale were
    // 10000, 12.5 would count 125000 and leave 5000, giving nothing, while 12 would leave 0 and
    // pass.
    if (!amount || amount->count() % Amount::Scale != 0)
        return std::nullopt;
    return amount->count() / Amount::Scale;
}

std::optional<double> ValueConversion::toDouble(const QVariant& value) {
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float ||
        value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return value.toDouble();
    bool ok = false;
    if (isText(value)) {
        const QString text = value.toString().trimmed();
        // The user's locale goes first and the C locale only after it fails: under Czech settings
        // 1,5 is read here and 1.5 by the second attempt.
        double d = QLocale().toDouble(text, &ok);
        if (!ok)
            d = QLocale::c().toDouble(text, &ok);
        return ok ? std::optional(d) : std::nullopt;
    }
    // Serves an Amount and the number types not listed above, such as UInt.
    if (const auto amount = toAmount(value))
        return amount->toDouble();
    return std::nullopt;
}

std::optional<QDate> ValueConversion::toDate(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (!isText(value))
        return std::nullopt;
    const QString text = value.toString().trimmed();
    // The order settles ambiguous text: ISO, then the locale's short form, then day.month.year.
    // Text that fits none of them, empty text included, gives nothing.
    for (const QDate& date :
         {QDate::fromString(text, Qt::ISODate), QLocale().toDate(text, QLocale::ShortFormat),
          QDate::fromString(text, QStringLiteral("d.M.yyyy"))})
        if (date.isValid())
            return date;
    return std::nullopt;
}

std::optional<QTime> ValueConversion::toTime(const QVariant& value) {
    if (value.typeId() == QMetaType::QTime)
        return value.toTime();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().time();
    if (!isText(value))
        return std::nullopt;
    const QString text = value.toString().trimmed();
    for (const QTime& time :
         {QTime::fromString(text, Qt::ISODateWithMs), QLocale().toTime(text, QLocale::LongFormat),
          QLocale().toTime(text, QLocale::ShortFormat)})
        if (time.isValid())
            return time;
    return std::nullopt;
}

std::optional<QDateTime> ValueConversion::toDateTime(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    // A bare date becomes midnight in UTC, the same form that parsed text gets below.
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
    if (!isText(value))
        return std::nullopt;
    const QString text = value.toString().trimmed();
    // The date and clock reading are kept as parsed and only labelled UTC, with no shift between
    // zones.
    for (const QDateTime& stamp : {QDateTime::fromString(text, Qt::ISODateWithMs),
                                   QLocale().toDateTime(text, QLocale::ShortFormat),
                                   QLocale().toDateTime(text, QLocale::LongFormat)})
        if (stamp.isValid())
            return QDateTime(stamp.date(), stamp.time(), Qt::UTC);
    // Catches text with a date alone that the formats above refuse, such as 5.3.2024, through the
    // extra pattern in toDate().
    if (const auto date = toDate(value))
        return QDateTime(*date, QTime(0, 0), Qt::UTC);
    return std::nullopt;
}

std::optional<bool> ValueConversion::toBoolean(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Text is kept out of this branch because toInteger() would also accept 5 as text. The number
    // 5 is therefore true, but the text 5 matches neither list below and gives nothing.
    if (const auto number = toInteger(value); number && !isText(value))
        return *number != 0;
    const QString text = value.toString().trimmed().toUpper();
    if (text == u"T" || text == u"Y" || text == u"A" || text == u"TRUE" || text == u"1" ||
        text == u"ANO")
        return true;
    if (text == u"F" || text == u"N" || text == u"FALSE" || text == u"0" || text == u"NE")
        return false;
    return std::nullopt;
}
