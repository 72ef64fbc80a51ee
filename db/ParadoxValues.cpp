// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/ParadoxValues.h"

#include "db/ParadoxDocument.h"
#include "db/ValueConversion.h"
#include "support/Error.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

using namespace ValueConversion;

namespace {
// Paradox counts days from 1 January 1 (day 1), as dBASE 7 does.
constexpr qint64 DayZero = 1721425;
// 24 × 60 × 60 × 1000. Timestamps are split with it: the quotient gives the day, the remainder the
// time of day.
constexpr qint64 DayMs = 86400000;

// Alpha counts as text too, so code that means only memos must also test for pxfAlpha, as the
// leader handling below does.
bool isText(char type) {
    return type == pxfAlpha || type == pxfMemoBLOb || type == pxfFmtMemoBLOb;
}
// Of these only pxfBytes keeps its whole value in the record. The others end in a 10-byte tail
// that is not part of the value, and callers have to cut it off.
bool isBytes(char type) {
    return type == pxfBLOb || type == pxfOLE || type == pxfGraphic || type == pxfBytes;
}

// Never returns, so callers may dereference an optional right after testing it. The reason is a
// phrase set between the value and the field name, so it must read on grammatically in that place.
[[noreturn]] void refuse(const FieldDef& def, const QVariant& value, const char* why) {
    throw Error(QStringLiteral("Hodnota „%1“ %2 pole %3.")
                    .arg(value.toString(), QString::fromUtf8(why), def.name));
}
} // namespace

// Starts from the raw code and length, then mostly replaces the whole description by kind.
// nativeType keeps pxlib's code in each case, because fromRecord and fromVariant choose their
// decoding by that code and not by FieldType.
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
        // The size is the 17 bytes the number takes in the record, one head byte and 16 bytes of
        // digits, and not px_flen. The decimals must be kept: bcd() compares them with the head
        // byte.
        def = {name, FieldType::BCD, 17, field.px_fdc, 20, field.px_ftype};
        break;
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb:
        def = {name, FieldType::Memo, field.px_flen, 0, 10, field.px_ftype};
        break;
    default:
        // Kinds without a case of their own are shown as blobs but keep their code, so fromRecord
        // still tells pxfBytes from the others.
        def = {name, FieldType::Blob, field.px_flen, 0, 10, field.px_ftype};
        break;
    }
    // Set after the switch because most cases replace the whole description.
    def.nullable = true;
    return def;
}

// The second member is a width in bytes except for BCD, where it is the number of decimals. The
// mapping is not fully reversible: a Word field is read back by describe as Integer.
std::pair<char, int> ParadoxValues::nativeType(const FieldDef& def) {
    switch (def.type) {
    case FieldType::String:
        // A text field without a size gets 10 bytes, and larger sizes are cut to 255.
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
        // At most 32 decimals, as the number has 32 digits in all.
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
        // Just the 10-byte tail with no leader, so fromVariant refuses every non-empty value for a
        // field of this size.
        return {pxfBLOb, 10};
    }
    return {pxfAlpha, 10};
}

namespace {
/// Paradox stores numbers big-endian with the sign bit flipped, so that bytes sort as the
/// numbers do; all bytes zero is NULL. Returns the bytes as the number's own, or nothing.
std::optional<quint64> unflip(QByteArrayView bytes) {
    quint64 v = 0;
    for (char c : bytes)
        v = v << 8 | static_cast<unsigned char>(c);
    // The lowest number of each width would also be stored as all zeros, so it cannot be told from
    // NULL. This is why fromVariant refuses it.
    if (v == 0)
        return std::nullopt;
    // For two bytes the sign is 0x8000: stored 80 05 becomes 0x0005, and stored 7F FF becomes
    // 0xFFFF, which whole() then turns into -1.
    const quint64 sign = quint64(1) << (8 * bytes.size() - 1);
    return v ^ sign;
}

/// A whole number of 1, 2 or 4 bytes with its sign extended.
std::optional<qint64> whole(QByteArrayView bytes) {
    const auto v = unflip(bytes);
    if (!v)
        return std::nullopt;
    // Moves the number's own sign bit up to bit 63, so that the arithmetic shift back copies it
    // downwards. Two bytes shift by 48: 0xFFFF comes back as -1, 0x0005 as 5.
    const int shift = 64 - 8 * static_cast<int>(bytes.size());
    return static_cast<qint64>(*v << shift) >> shift;
}

/// A double: a negative one has every bit complemented, a positive one its sign bit set.
std::optional<double> real(QByteArrayView bytes) {
    quint64 v = 0;
    for (char c : bytes)
        v = v << 8 | static_cast<unsigned char>(c);
    if (v == 0)
        return std::nullopt;
    // The stored top bit tells the two forms apart. 1.0 is stored as BF F0 and zeros, and clearing
    // the top bit gives 3F F0. -1.0 is stored as 40 0F FF and so on, and the complement gives BF
    // F0.
    v = (v & (quint64(1) << 63)) ? v & ~(quint64(1) << 63) : ~v;
    return std::bit_cast<double>(v);
}

/// A BCD number: the first byte holds the sign (bit 7 set for positive) and the count of
/// decimals, then 32 digits of four bits (complemented for a negative number), the
/// decimals last.
std::optional<Amount> bcd(QByteArrayView bytes, int decimals) {
    const auto head = static_cast<unsigned char>(bytes[0]);
    // The low six bits of the head must equal the field's decimals, otherwise the value reads as
    // NULL. The size check protects the loop below, which reads up to bytes[16].
    if (head == 0 || (head & 0x3F) != decimals || bytes.size() < 17)
        return std::nullopt;
    const bool negative = (head & 0x80) == 0;
    QString text = negative ? QStringLiteral("-") : QString();
    // Nibbles are numbered from the start of the field, so 0 and 1 are the head byte and 2 to 33
    // the digits. An even one is the upper half of its byte.
    for (int nibble = 2; nibble < 34; ++nibble) {
        const auto byte = static_cast<unsigned char>(bytes[nibble / 2]);
        int digit = nibble % 2 ? byte & 0x0F : byte >> 4;
        // A digit 5 of a negative number is stored as 0xA, and 0xA ^ 0xF gives 5 back. This must
        // come before the range check, which would refuse the stored form.
        if (negative)
            digit ^= 0x0F;
        if (digit > 9)
            return std::nullopt;
        // With 2 decimals the point goes in before nibble 32, so digits ending in 12345 read as
        // 123.45. With none the condition never holds and no point is written.
        if (nibble == 34 - decimals)
            text += QLatin1Char('.');
        text += QLatin1Char(char('0' + digit));
    }
    return Amount::parse(text, QLocale::c());
}
} // namespace

// Decides in steps: NULL first, then raw bytes, then text, and last the numeric kinds through
// whole(), real() or bcd(). An invalid QVariant means NULL throughout.
QVariant ParadoxValues::fromRecord(QByteArrayView bytes, const FieldDef& def, CodePage page) {
    const char type = def.nativeType;
    // Also catches an empty view, so the code below may read bytes[0].
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; }))
        return {};
    // Drops the 10-byte tail and returns only the leader. The max keeps a field shorter than 10
    // bytes from giving a negative length.
    if (isBytes(type) && type != pxfBytes)
        return bytes.first(std::max<qsizetype>(bytes.size() - 10, 0)).toByteArray();
    if (type == pxfBytes)
        return bytes.toByteArray();
    if (isText(type)) {
        if (type != pxfAlpha) // the leader of a memo
            bytes = bytes.first(std::max<qsizetype>(bytes.size() - 10, 0));
        else if (bytes[0] == '\0') // pxlib's NULL text, whatever follows
            return {};
        // Text ends at the first zero byte; what follows it in the field is left over and must not
        // be decoded.
        if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
            bytes = bytes.first(nul);
        qsizetype end = bytes.size();
        // Trailing spaces are dropped from alpha fields only, since in a memo they may belong to
        // the text. Trimming works on raw bytes, before the code page is applied.
        while (end > 0 && (bytes[end - 1] == '\0' || (type == pxfAlpha && bytes[end - 1] == ' ')))
            --end;
        return decodeText(page, bytes.first(end));
    }
    // Turns a date or time outside Qt's range into NULL, so that an invalid QDate or QTime never
    // reaches the caller as a value.
    const auto valid = [](auto v) { return v.isValid() ? QVariant(v) : QVariant(); };
    switch (type) {
    case pxfBCD: {
        const auto amount = bcd(bytes, def.decimals);
        return amount ? QVariant::fromValue(*amount) : QVariant();
    }
    case pxfDate: {
        const auto days = whole(bytes);
        // Stored day 730120 gives Julian day 2451545, which is 1 January 2000.
        return days ? valid(QDate::fromJulianDay(DayZero + *days)) : QVariant();
    }
    case pxfTime: {
        const auto ms = whole(bytes);
        // The remainder keeps the number within int. A full day, 86400000, reads as midnight.
        return ms ? valid(QTime::fromMSecsSinceStartOfDay(static_cast<int>(*ms % DayMs)))
                  : QVariant();
    }
    case pxfTimestamp: {
        const auto d = real(bytes);
        // Converting a double that is NaN or too large to a 64-bit integer is undefined, so such
        // values read as NULL before the cast below.
        if (!d || !std::isfinite(*d) || std::abs(*d) > 1e17)
            return {};
        const qint64 ms = static_cast<qint64>(*d);
        return valid(QDateTime(QDate::fromJulianDay(DayZero + ms / DayMs),
                               QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms % DayMs)),
                               Qt::UTC));
    }
    case pxfLogical: {
        const auto v = whole(bytes);
        return v ? QVariant(*v != 0) : QVariant();
    }
    case pxfCurrency: {
        const auto d = real(bytes);
        return d ? QVariant::fromValue(Amount::fromDouble(*d)) : QVariant();
    }
    case pxfNumber: {
        const auto d = real(bytes);
        return d ? QVariant(*d) : QVariant();
    }
    // The number stays 64-bit whatever the width of the field.
    default: { // short, long, autoinc
        const auto v = whole(bytes);
        return v ? QVariant(*v) : QVariant();
    }
    }
}

// The caller owns the result and must hand it to release() with the same document and field type.
// On a refusal the record is freed here before the error goes on.
pxval_t* ParadoxValues::fromVariant(const ParadoxDocument& doc, const QVariant& value,
                                    const FieldDef& def, CodePage page) {
    auto* out = static_cast<pxval_t*>(doc.allocate(sizeof(pxval_t)));
    std::memset(out, 0, sizeof(pxval_t));
    out->type = def.nativeType;
    // A NULL needs no payload. release() reads this flag too, and for a NULL does not look at the
    // string pointer.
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
            // Compared after encoding, because the field's size is in bytes of the table's code
            // page and not in characters.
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
            // The extra byte copies the terminating zero that QByteArray keeps after its data, so
            // the string is terminated as well as counted.
            std::memcpy(out->value.str.val, bytes.constData(),
                        static_cast<size_t>(bytes.size()) + 1);
            return out;
        }
        switch (type) {
        case pxfDate: {
            const auto date = toDate(value);
            if (!date)
                refuse(def, value, "nepatří do");
            // The reverse of fromRecord: 1 January 2000, Julian day 2451545, is written as 730120.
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
            // Days are multiplied as 64-bit integers and become a double only at the end. One
            // second into 1 January 2000 gives 730120 × 86400000 + 1000 = 63082368001000, which a
            // double holds exactly.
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
            // The range is symmetric on purpose: -32768 or -2147483648 with its sign bit flipped
            // is all zero bytes, which reads back as NULL.
            const qint64 limit = type == pxfShort ? 32767 : 2147483647;
            if (*number > limit || *number < -limit)
                refuse(def, value, "se nevejde do");
            out->value.lval = static_cast<long>(*number);
            return out;
        }
        }
    } catch (...) {
        // refuse() throws from inside the block, so this is the one place that frees the half-made
        // record.
        release(doc, out, type);
        throw;
    }
}

void ParadoxValues::release(const ParadoxDocument& doc, pxval_t* value, char type) {
    if (!value)
        return;
    // Only these kinds use the string member of the value; for a number the same member would not
    // hold a pointer. The type must therefore be the one the record was made with.
    if ((isText(type) || isBytes(type) || type == pxfBCD) && !value->isnull)
        doc.release(value->value.str.val);
    doc.release(value);
}
