// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/DbfDecoder.h"

#include "db/DbfBinary.h"
#include "db/MemoFile.h"
#include "support/Error.h"

#include <QtEndian>

#include <bit>
#include <charconv>
#include <cmath>

namespace {

/// The bytes without the blanks and NULs that pad them on either side.
QByteArrayView trimmed(QByteArrayView bytes) {
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && (bytes[begin] == ' ' || bytes[begin] == '\0'))
        ++begin;
    while (end > begin && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0'))
        --end;
    // The result is a view into the caller's bytes, not a copy; a field of padding alone gives an
    // empty view.
    return bytes.sliced(begin, end - begin);
}

/// The bytes without the blanks and NULs that pad them on the right.
QByteArrayView rightTrimmed(QByteArrayView bytes) {
    qsizetype end = bytes.size();
    while (end > 0 && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0'))
        --end;
    return bytes.first(end);
}

/// Number text in the form the C locale reads: a decimal comma becomes a point, a
/// trailing point ("1234.") is dropped.
QByteArray numberText(QByteArrayView bytes) {
    QByteArray text = trimmed(bytes).toByteArray();
    text.replace(',', '.');
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

// Has three outcomes: an amount, nothing for blank or non-numeric text, and an Error for a number
// that Amount cannot hold.
std::optional<Amount> amountOfText(QByteArrayView bytes) {
    const QByteArray text = numberText(bytes);
    if (text.isEmpty())
        return std::nullopt;
    if (const auto amount = Amount::parse(QString::fromLatin1(text), QLocale::c()))
        return amount;
    bool number = false;
    text.toDouble(&number);
    if (number) // a wide N field beyond the amount's range: say so, never drop it
        throw Error(
            QStringLiteral("Číslo %1 je mimo rozsah částky.").arg(QString::fromLatin1(text)));
    return std::nullopt;
}

} // namespace

// The layout is kept by reference and the memo file by plain pointer, so both must outlive the
// decoder. report must be callable, because memo() calls it without checking.
DbfDecoder::DbfDecoder(const DbfLayout& layout, const MemoFile* memo, CodePage page,
                       std::function<void(const QString&)> report)
    : m_layout(layout), m_memo(memo), m_page(page), m_report(std::move(report)) {}

// Bits are counted from the lowest bit of the first flag byte: bit 10 is byte 1, mask 0x04. A
// negative bit, a layout without a flags field or a bit past the field's end all read as not set.
bool DbfDecoder::flagBit(const char* record, int bit) const {
    if (bit < 0 || m_layout.nullFlagsField < 0)
        return false;
    const DbfField& flags = m_layout.fields[m_layout.nullFlagsField];
    if (bit / 8 >= flags.length)
        return false;
    return (static_cast<unsigned char>(record[flags.offset + bit / 8]) >> (bit % 8)) & 1;
}

bool DbfDecoder::isNull(const char* record, const DbfField& field) const {
    return flagBit(record, field.nullBit);
}

// The view points into the record buffer, so it is valid only as long as the record's bytes stay
// in place.
QByteArrayView DbfDecoder::bytes(const char* record, const DbfField& field) const {
    return {record + field.offset, field.length};
}

// The field's width decides its form. Four bytes 05 00 00 00 give block 5; a wider field holds
// digits, so "0000000012" gives block 12. Blank or unreadable digits give 0, which memo() treats
// as no memo.
quint64 DbfDecoder::memoBlock(QByteArrayView bytes) {
    if (bytes.size() == 4) // FoxPro: a little-endian number
        return qFromLittleEndian<quint32>(bytes.data());
    const QByteArrayView digits = trimmed(bytes);
    bool ok = false;
    const quint64 block = QByteArray::fromRawData(digits.data(), digits.size()).toULongLong(&ok);
    return ok ? block : 0;
}

QVariant DbfDecoder::value(const char* record, int index) const {
    const DbfField& field = m_layout.fields[index];
    // The NULL flag is tested before the bytes are looked at, since a NULL field may still hold
    // blanks or zeros that would read as a value.
    if (isNull(record, field))
        return {};
    const QByteArrayView raw = bytes(record, field);
    switch (field.type) {
    case 'C':
        return text(rightTrimmed(raw));
    case 'V':
    case 'Q': {
        qsizetype length = raw.size();
        // A set flag means the value is shorter than the field and the last byte holds its length.
        // The limit of size - 1 keeps a damaged length from reaching past the field or into the
        // length byte itself. With the flag clear the whole field is the value.
        if (flagBit(record, field.varLengthBit))
            length = std::min<qsizetype>(static_cast<unsigned char>(raw.back()), raw.size() - 1);
        if (field.type == 'Q')
            return raw.first(length).toByteArray();
        return text(raw.first(length));
    }
    case 'N':
    case 'F':
        return number(raw, field);
    case 'L': {
        const char c = raw.isEmpty() ? ' ' : raw[0];
        if (QByteArrayView("TtYy").contains(c))
            return true;
        if (QByteArrayView("FfNn").contains(c))
            return false;
        // Any other mark, such as a blank or "?", means the flag was never filled in and reads as
        // NULL.
        return {};
    }
    case 'D': {
        const QByteArrayView digits = trimmed(raw);
        if (digits.size() != 8)
            return {};
        int parts[3] = {0, 0, 0};
        for (int i = 0; i < 8; ++i) {
            if (digits[i] < '0' || digits[i] > '9')
                return {};
            // The first four digits go to the year, the next two to the month and the last two to
            // the day: "20240229" gives 2024, 2 and 29.
            int& part = parts[i < 4 ? 0 : i < 6 ? 1 : 2];
            part = part * 10 + (digits[i] - '0');
        }
        const QDate date(parts[0], parts[1], parts[2]);
        // Eight digits can still name no real day, such as "20230230"; those read as NULL.
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case 'M':
    case 'G':
    case 'W':
    case 'P':
        return memo(raw, field);
    default:
        return binary(raw, field);
    }
}

// The quick counterpart of value(): a default TypedValue means this path does not settle the field
// and value() must be asked, while TypedValue::null() is a final answer. The two must stay
// distinct, and a change to the rules of one method has to be made in the other as well.
TypedValue DbfDecoder::typedValue(const char* record, int index, std::string& buffer) const {
    const DbfField& field = m_layout.fields[index];
    if (isNull(record, field))
        return TypedValue::null();
    const QByteArrayView raw = bytes(record, field);
    switch (field.type) {
    case 'C':
        buffer.clear();
        if (!appendUtf8(m_page, rightTrimmed(raw), buffer))
            return {};
        return TypedValue::ofText(buffer);
    case 'N':
    case 'F': {
        const QByteArrayView text = trimmed(raw);
        if (text.isEmpty())
            return TypedValue::null();
        const char* end = text.data() + text.size();
        if (field.def.type == FieldType::Integer) {
            qint64 whole = 0;
            // The number must use up the whole text. "12.5" in an integer field stops at the
            // point, so it is left to number() instead of being cut to 12.
            if (const auto [at, error] = std::from_chars(text.data(), end, whole);
                error == std::errc() && at == end)
                return TypedValue::ofInteger(whole);
        } else {
            double real = 0;
            if (const auto [at, error] = std::from_chars(text.data(), end, real);
                error == std::errc() && at == end)
                return TypedValue::ofReal(real);
        }
        return {}; // the long way of number()
    }
    case 'L': {
        const char c = raw.isEmpty() ? ' ' : raw[0];
        if (QByteArrayView("TtYy").contains(c))
            return TypedValue::ofInteger(1);
        if (QByteArrayView("FfNn").contains(c))
            return TypedValue::ofInteger(0);
        return TypedValue::null();
    }
    case 'D': {
        const QByteArrayView digits = trimmed(raw);
        if (digits.size() != 8)
            return TypedValue::null();
        int parts[3] = {0, 0, 0};
        for (int i = 0; i < 8; ++i) {
            if (digits[i] < '0' || digits[i] > '9')
                return TypedValue::null();
            int& part = parts[i < 4 ? 0 : i < 6 ? 1 : 2];
            part = part * 10 + (digits[i] - '0');
        }
        // The calendar check is the same as in value(), so both methods agree on which dates are
        // NULL.
        if (!QDate(parts[0], parts[1], parts[2]).isValid())
            return TypedValue::null();
        // Built from the stored digits without formatting a QDate: "20240229" becomes
        // "2024-02-29".
        const char iso[10] = {digits[0], digits[1], digits[2], digits[3], '-',
                              digits[4], digits[5], '-',       digits[6], digits[7]};
        buffer.assign(iso, 10);
        return TypedValue::ofText(buffer);
    }
    case 'Y':
        // Currency is stored as a whole count of the amount's smallest unit; here it becomes a
        // double, while value() and amount() keep the Amount.
        return TypedValue::ofReal(
            Amount::fromCount(qFromLittleEndian<qint64>(raw.data())).toDouble());
    case 'I':
    case '+':
        // The same type letters have two byte orders: dBASE 7 stores them big-endian with the sign
        // flipped, the other families as plain little-endian numbers.
        if (m_layout.family == DbfFamily::DBase7)
            return TypedValue::ofInteger(DbfBinary::readSortableInt(raw));
        return TypedValue::ofInteger(qFromLittleEndian<qint32>(raw.data()));
    default:
        return {};
    }
}

QVariant DbfDecoder::number(QByteArrayView raw, const DbfField& field) const {
    // The usual forms ("  123", "-12.50") are read straight from the record; anything else
    // (a decimal comma, a trailing point) goes the long way.
    const QByteArrayView text = trimmed(raw);
    if (text.isEmpty())
        return {};
    const char* end = text.data() + text.size();
    if (field.def.type == FieldType::Integer) {
        qint64 whole = 0;
        // Both conditions are needed: from_chars also succeeds on a leading part of the text, so
        // the end position shows whether anything was left unread.
        if (const auto [at, error] = std::from_chars(text.data(), end, whole);
            error == std::errc() && at == end)
            return whole;
    } else {
        double real = 0;
        if (const auto [at, error] = std::from_chars(text.data(), end, real);
            error == std::errc() && at == end)
            return real;
    }
    const QByteArray canonical = numberText(raw);
    bool ok = false;
    if (field.def.type == FieldType::Integer) {
        const qint64 whole = canonical.toLongLong(&ok);
        if (ok)
            return whole;
    }
    // An integer field also gets here when its text has a fraction or exceeds qint64; the value is
    // then returned as a double rather than lost.
    const double real = canonical.toDouble(&ok);
    if (!ok || !std::isfinite(real))
        return {}; // "*****" of an overflow, or no number at all
    return real;
}

// Block 0 or a missing memo file is an ordinary NULL. A block that cannot be read also gives NULL,
// but is reported first, so one bad pointer does not stop the reading of the table.
QVariant DbfDecoder::memo(QByteArrayView raw, const DbfField& field) const {
    const quint64 block = memoBlock(raw);
    if (block == 0 || !m_memo)
        return {};
    const std::optional<QByteArray> stored = m_memo->read(block);
    if (!stored) {
        m_report(QStringLiteral("pole %1 odkazuje na blok %2 za koncem souboru poznámek")
                     .arg(field.def.name)
                     .arg(block));
        return {};
    }
    // Blobs keep their stored bytes; only text memos go through the code page.
    if (field.def.type == FieldType::Blob)
        return *stored;
    return text(*stored);
}

QVariant DbfDecoder::binary(QByteArrayView raw, const DbfField& field) const {
    switch (field.type) {
    case 'I':
    case '+':
        if (m_layout.family == DbfFamily::DBase7)
            return static_cast<qint64>(DbfBinary::readSortableInt(raw));
        return static_cast<qint64>(qFromLittleEndian<qint32>(raw.data()));
    case 'Y':
        return QVariant::fromValue(Amount::fromCount(qFromLittleEndian<qint64>(raw.data())));
    case 'T':
        if (const auto stamp = DbfBinary::readFoxDateTime(raw))
            return *stamp;
        return {};
    case '@':
        if (const auto stamp = DbfBinary::readDBase7Timestamp(raw))
            return *stamp;
        return {};
    case 'O':
        // Only dBASE 7 inverts all the bits of a negative number; for the other families just the
        // sign bit is turned back.
        return DbfBinary::readSortableDouble(raw, m_layout.family != DbfFamily::DBase7);
    case 'B':
        // The letter B has two meanings: a field defined as Float holds an eight-byte
        // little-endian double, any other holds a pointer into the memo file.
        if (field.def.type == FieldType::Float)
            return std::bit_cast<double>(qFromLittleEndian<quint64>(raw.data()));
        return memo(raw, field);
    default: // an unknown letter: its bytes as text
        return text(trimmed(raw));
    }
}

// Text numbers and currency are converted without passing through a double, so their decimals stay
// exact. The remaining types go through value(), and only whole numbers and doubles are accepted
// from it.
std::optional<Amount> DbfDecoder::amount(const char* record, int index) const {
    const DbfField& field = m_layout.fields[index];
    if (isNull(record, field))
        return std::nullopt;
    const QByteArrayView raw = bytes(record, field);
    switch (field.type) {
    case 'N':
    case 'F':
        // amountOfText throws for a number beyond the amount's range, so this method can raise an
        // Error as well as return nothing.
        return amountOfText(raw);
    case 'Y':
        return Amount::fromCount(qFromLittleEndian<qint64>(raw.data()));
    default:
        break;
    }
    const QVariant v = value(record, index);
    // The variant's type is compared, not merely tested for convertibility, so text that happens
    // to look like a number does not become an amount.
    if (v.typeId() == QMetaType::LongLong)
        return Amount::fromInteger(v.toLongLong());
    if (v.typeId() == QMetaType::Double)
        return Amount::fromDouble(v.toDouble());
    return std::nullopt;
}
