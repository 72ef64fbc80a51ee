// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/grid/FieldInput.h"

#include "db/sql/FieldText.h"
#include "support/Amount.h"
#include "support/CzechText.h"
#include "support/Error.h"

#include <QLocale>

namespace {
// Converts typed text to a field's value and a value back to editor text. parse() trims and checks
// the input, then picks a helper by field type; each helper either returns a value or ends in
// refuse(), which throws an Error naming the text and the field. Callers therefore need no check
// for failure, and an empty QVariant from parse() means NULL.
[[noreturn]] void refuse(const DatasetField& field, const QString& text) {
    throw Error(QStringLiteral("Hodnota \"%1\" nepatří do pole %2.").arg(text, field.name));
}

qint64 wholeNumber(const DatasetField& field, const QString& text) {
    bool ok = false;
    const qint64 value = QLocale().toLongLong(text, &ok);
    if (!ok)
        refuse(field, text);
    return value;
}

double realNumber(const DatasetField& field, const QString& text) {
    bool ok = false;
    // The regional reading goes first and the C one is a fallback. With a decimal comma in the
    // locale, "1,5" is read at once and "1.5" by the second try; where the dot groups thousands,
    // "1.234" is already taken as 1234.
    double value = QLocale().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        refuse(field, text);
    return value;
}

QDate date(const DatasetField& field, const QString& text) {
    // The first format that fits the whole text wins, so the regional one decides when a text
    // could be read in two ways.
    for (const QString& format :
         {FieldText::dateFormat(), QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate value = QDate::fromString(text, format);
        if (value.isValid())
            return value;
    }
    refuse(field, text);
}

QTime time(const DatasetField& field, const QString& text) {
    for (const QString& format :
         {FieldText::timeFormat(), QStringLiteral("H:mm"), QStringLiteral("HH:mm:ss")}) {
        const QTime value = QTime::fromString(text, format);
        if (value.isValid())
            return value;
    }
    refuse(field, text);
}

QDateTime dateTime(const DatasetField& field, const QString& text) {
    // The first space parts date from time: "1.2.2024 8:30" gives "1.2.2024" and "8:30". Without a
    // space the whole text is a date and the time is midnight.
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    if (space < 0)
        return QDateTime(date(field, text), QTime(0, 0));
    return QDateTime(date(field, text.left(space)), time(field, text.mid(space + 1)));
}

bool boolean(const DatasetField& field, const QString& text) {
    const QString upper = VelkaPismenaCZ(text);
    for (const char* yes : {"TRUE", "ANO", "A", "1", "T", "Y"})
        if (upper == QLatin1String(yes))
            return true;
    for (const char* no : {"FALSE", "NE", "N", "0", "F"})
        if (upper == QLatin1String(no))
            return false;
    refuse(field, text);
}
} // namespace

namespace FieldInput {

QVariant parse(const DatasetField& field, const QString& input) {
    // Blanks belong to the value in text fields, so a single space there is stored as text. In
    // other fields it is trimmed away and becomes NULL.
    const QString text =
        field.type == FieldType::String || field.type == FieldType::Memo ? input : input.trimmed();
    // Comes before the test for empty text, so that clearing a blob cell is refused too and does
    // not yield NULL.
    if (field.type == FieldType::Blob)
        throw Error(QStringLiteral("Pole %1 nelze v tabulce přepsat.").arg(field.name));
    if (text.isEmpty())
        return {};
    switch (field.type) {
    case FieldType::String:
    case FieldType::Memo:
        return text;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc:
        // All four integer types give a 64-bit value, whatever the width of the field.
        return wholeNumber(field, text);
    case FieldType::Float:
        return realNumber(field, text);
    case FieldType::Currency:
    case FieldType::BCD: {
        const std::optional<Amount> amount = Amount::parse(text);
        if (!amount)
            refuse(field, text);
        return QVariant::fromValue(*amount);
    }
    case FieldType::Boolean:
        return boolean(field, text);
    case FieldType::Date:
        return date(field, text);
    case FieldType::Time:
        return time(field, text);
    case FieldType::DateTime:
        return dateTime(field, text);
    case FieldType::Blob:
        break;
    }
    refuse(field, text);
}

QString editText(const DatasetField& field, const QVariant& value) {
    // Amounts show at least two decimals: a field with 0 decimals gets 2, one with 4 keeps 4.
    // Other values use the grid's display text.
    if (value.metaType() == QMetaType::fromType<Amount>())
        return value.value<Amount>().format(std::max(2, field.decimals), QLocale(), false);
    return FieldText::display(field, value);
}

} // namespace FieldInput
