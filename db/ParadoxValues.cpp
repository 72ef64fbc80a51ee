// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/ParadoxValues.h"

#include "db/ParadoxDocument.h"
#include "db/ValueConversion.h"
#include "support/Error.h"

#include <cstring>

using namespace ValueConversion;

namespace {
// Paradox counts days from 1 January 1 (day 1), as dBASE 7 does.
constexpr qint64 DayZero = 1721425;
constexpr qint64 DayMs = 86400000;

bool isText(char type) {
    return type == pxfAlpha || type == pxfMemoBLOb || type == pxfFmtMemoBLOb;
}
bool isBytes(char type) {
    return type == pxfBLOb || type == pxfOLE || type == pxfGraphic || type == pxfBytes;
}

[[noreturn]] void refuse(const FieldDef& def, const QVariant& value, const char* why) {
    throw Error(QStringLiteral("Hodnota „%1“ %2 pole %3.")
                    .arg(value.toString(), QString::fromUtf8(why), def.name));
}
} // namespace

FieldDef ParadoxValues::describe(const pxfield_t& field, const QString& name) {
    FieldDef def;
    def.name = name;
    def.nativeType = field.px_ftype;
    def.size = field.px_flen;
    def.displayWidth = field.px_flen;
    switch (field.px_ftype) {
    case pxfAlpha:
        def.type = FieldType::String;
        break;
    case pxfDate:
        def = {name, FieldType::Date, field.px_flen, 0, 10, field.px_ftype};
        break;
    case pxfShort:
        def = {name, FieldType::SmallInt, field.px_flen, 0, 6, field.px_ftype};
        break;
    case pxfLong:
        def = {name, FieldType::Integer, field.px_flen, 0, 11, field.px_ftype};
        break;
    case pxfAutoInc:
        def = {name, FieldType::AutoInc, field.px_flen, 0, 11, field.px_ftype};
        break;
    case pxfCurrency:
        def = {name, FieldType::Currency, field.px_flen, 2, 20, field.px_ftype};
        break;
    case pxfNumber:
        def = {name, FieldType::Float, field.px_flen, 0, 20, field.px_ftype};
        break;
    case pxfLogical:
        def = {name, FieldType::Boolean, field.px_flen, 0, 5, field.px_ftype};
        break;
    case pxfTime:
        def = {name, FieldType::Time, field.px_flen, 0, 8, field.px_ftype};
        break;
    case pxfTimestamp:
        def = {name, FieldType::DateTime, field.px_flen, 0, 19, field.px_ftype};
        break;
    case pxfBCD:
        def = {name, FieldType::BCD, 17, field.px_fdc, 20, field.px_ftype};
        break;
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb:
        def = {name, FieldType::Memo, field.px_flen, 0, 10, field.px_ftype};
        break;
    default:
        def = {name, FieldType::Blob, field.px_flen, 0, 10, field.px_ftype};
        break;
    }
    def.nullable = true;
    return def;
}

std::pair<char, int> ParadoxValues::nativeType(const FieldDef& def) {
    switch (def.type) {
    case FieldType::String:
        return {pxfAlpha, std::clamp(def.size > 0 ? def.size : 10, 1, 255)};
    case FieldType::SmallInt:
        return {pxfShort, 2};
    case FieldType::Integer:
    case FieldType::Word:
        return {pxfLong, 4};
    case FieldType::AutoInc:
        return {pxfAutoInc, 4};
    case FieldType::Boolean:
        return {pxfLogical, 1};
    case FieldType::Float:
        return {pxfNumber, 8};
    case FieldType::Currency:
        return {pxfCurrency, 8};
    case FieldType::BCD:
        return {pxfBCD, std::clamp(def.decimals, 0, 32)};
    case FieldType::Date:
        return {pxfDate, 4};
    case FieldType::Time:
        return {pxfTime, 4};
    case FieldType::DateTime:
        return {pxfTimestamp, 8};
    case FieldType::Memo:
        return {pxfMemoBLOb, 20}; // a 10-byte leader and the pointer
    case FieldType::Blob:
        return {pxfBLOb, 10};
    }
    return {pxfAlpha, 10};
}

QVariant ParadoxValues::toVariant(const pxval_t& value, char type, CodePage page) {
    if (value.isnull)
        return {};
    if (isText(type) || isBytes(type) || type == pxfBCD) {
        const QByteArray bytes(value.value.str.val, value.value.str.len);
        if (isBytes(type))
            return bytes;
        if (type == pxfBCD)
            return QVariant::fromValue(
                Amount::parse(QString::fromLatin1(bytes), QLocale::c()).value_or(Amount()));
        qsizetype end = bytes.size();
        while (end > 0 && (bytes[end - 1] == '\0' || (type == pxfAlpha && bytes[end - 1] == ' ')))
            --end;
        return decodeText(page, QByteArrayView(bytes).first(end));
    }
    const auto valid = [](auto v) { return v.isValid() ? QVariant(v) : QVariant(); };
    switch (type) {
    case pxfDate:
        return valid(QDate::fromJulianDay(DayZero + value.value.lval));
    case pxfTime:
        return valid(QTime::fromMSecsSinceStartOfDay(static_cast<int>(value.value.lval % DayMs)));
    case pxfTimestamp: {
        const qint64 ms = static_cast<qint64>(value.value.dval);
        return valid(QDateTime(QDate::fromJulianDay(DayZero + ms / DayMs),
                               QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms % DayMs)),
                               Qt::UTC));
    }
    case pxfLogical:
        return value.value.lval != 0;
    case pxfCurrency:
        return QVariant::fromValue(Amount::fromDouble(value.value.dval));
    case pxfNumber:
        return value.value.dval;
    default: // short, long, autoinc
        return static_cast<qint64>(value.value.lval);
    }
}

pxval_t* ParadoxValues::fromVariant(const ParadoxDocument& doc, const QVariant& value,
                                    const FieldDef& def, CodePage page) {
    auto* out = static_cast<pxval_t*>(doc.allocate(sizeof(pxval_t)));
    std::memset(out, 0, sizeof(pxval_t));
    out->type = def.nativeType;
    out->isnull = isNull(value);
    if (out->isnull)
        return out;
    const char type = def.nativeType;
    try {
        if (isText(type) || isBytes(type) || type == pxfBCD) {
            QByteArray bytes;
            if (isBytes(type))
                bytes = value.toByteArray();
            else if (type == pxfBCD)
                bytes = toAmount(value).value_or(Amount()).toPlainString().toLatin1();
            else
                bytes = encodeText(page, value.toString());
            if (type == pxfAlpha && bytes.size() > def.size)
                refuse(def, value, "se nevejde do");
            // pxlib writes memos and blobs into the .mb file unsafely, so only a value that
            // fits the part of the field inside the record (its leader) is written.
            if ((isText(type) || isBytes(type)) && type != pxfAlpha && type != pxfBytes &&
                bytes.size() > def.size - 10)
                refuse(def, value,
                       "je delší než část poznámky uložená ve větě, nelze ji zapsat do");
            out->value.str.len = static_cast<int>(bytes.size());
            out->value.str.val =
                static_cast<char*>(doc.allocate(static_cast<size_t>(bytes.size()) + 1));
            std::memcpy(out->value.str.val, bytes.constData(),
                        static_cast<size_t>(bytes.size()) + 1);
            return out;
        }
        switch (type) {
        case pxfDate: {
            const auto date = toDate(value);
            if (!date)
                refuse(def, value, "nepatří do");
            out->value.lval = static_cast<long>(date->toJulianDay() - DayZero);
            return out;
        }
        case pxfTime: {
            const auto time = toTime(value);
            if (!time)
                refuse(def, value, "nepatří do");
            out->value.lval = time->msecsSinceStartOfDay();
            return out;
        }
        case pxfTimestamp: {
            const auto stamp = toDateTime(value);
            if (!stamp)
                refuse(def, value, "nepatří do");
            out->value.dval = static_cast<double>((stamp->date().toJulianDay() - DayZero) * DayMs +
                                                  stamp->time().msecsSinceStartOfDay());
            return out;
        }
        case pxfLogical: {
            const auto flag = toBoolean(value);
            if (!flag)
                refuse(def, value, "nepatří do");
            out->value.lval = *flag;
            return out;
        }
        case pxfCurrency:
        case pxfNumber: {
            const auto real = toDouble(value);
            if (!real)
                refuse(def, value, "nepatří do");
            out->value.dval = *real;
            return out;
        }
        default: {
            const auto number = toInteger(value);
            if (!number)
                refuse(def, value, "nepatří do");
            const qint64 limit = type == pxfShort ? 32767 : 2147483647;
            if (*number > limit || *number < -limit)
                refuse(def, value, "se nevejde do");
            out->value.lval = static_cast<long>(*number);
            return out;
        }
        }
    } catch (...) {
        release(doc, out, type);
        throw;
    }
}

void ParadoxValues::release(const ParadoxDocument& doc, pxval_t* value, char type) {
    if (!value)
        return;
    if ((isText(type) || isBytes(type) || type == pxfBCD) && !value->isnull)
        doc.release(value->value.str.val);
    doc.release(value);
}
