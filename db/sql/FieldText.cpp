// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/FieldText.h"

#include <QByteArray>

#include <QRegularExpression>
#include <algorithm>

namespace FieldText {

QString dateFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // The check keeps a format that already has a four-digit year intact: replacing each "yy" in
    // "dd.MM.yyyy" would double it to eight letters. "dd.MM.yy" becomes "dd.MM.yyyy", so 1925 and
    // 2025 read differently.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString timeFormat(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::LongFormat);
    // The long format is used because it has the seconds; its zone mark goes together with the
    // spaces around it, so "H:mm:ss t" becomes "H:mm:ss". The expression is built once and shared
    // by later calls.
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    return format.remove(zone).trimmed();
}

QString date(const QDate& value, const QLocale& locale) {
    return locale.toString(value, dateFormat(locale));
}

QString time(const QTime& value, const QLocale& locale) {
    return locale.toString(value, timeFormat(locale));
}

QString dateTime(const QDateTime& value, const QLocale& locale) {
    return date(value.date(), locale) + QLatin1Char(' ') + time(value.time(), locale);
}

namespace {

QString number(double value, int decimals, const QLocale& locale) {
    QLocale plain = locale;
    // Set on a copy, as the caller's locale is const; the decimal separator stays the locale's
    // own.
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    if (decimals > 0)
        return plain.toString(value, 'f', decimals);
    // With no declared decimals, 15 significant digits hide binary rounding noise: 0.1 + 0.2 shows
    // 0.3, not 0.30000000000000004.
    return plain.toString(value, 'g', 15);
}

} // namespace

QString display(const DatasetField& field, const QVariant& value, const QLocale& locale) {
    if (value.isNull())
        return QString();
    // Amount is no built-in type with a constant to switch on, so it is tested before the switch.
    // A currency field takes two decimals whatever it declares; others keep their own within 0 to
    // 4, so 6 gives 4.
    if (value.metaType() == QMetaType::fromType<Amount>())
        return value.value<Amount>().format(
            field.type == FieldType::Currency ? 2 : std::clamp(field.decimals, 0, 4), locale,
            field.type == FieldType::Currency);
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        return number(value.toDouble(), field.decimals, locale);
    case QMetaType::QDate:
        return date(value.toDate(), locale);
    case QMetaType::QTime:
        return time(value.toTime(), locale);
    case QMetaType::QDateTime:
        return dateTime(value.toDateTime(), locale);
    case QMetaType::QByteArray:
        return QStringLiteral("(BLOB)");
    // Integers end here and come out as plain digits, without the locale's grouping.
    default:
        return value.toString();
    }
}

std::optional<Amount> amountOf(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<Amount>())
        return value.value<Amount>();
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Amount::fromInteger(value.toLongLong());
    case QMetaType::Double:
        return Amount::fromDouble(value.toDouble());
    case QMetaType::QString:
        return Amount::parse(value.toString().trimmed());
    // Booleans, dates, times and blobs hold no amount.
    default:
        return std::nullopt;
    }
}

} // namespace FieldText
