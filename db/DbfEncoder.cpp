// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/DbfEncoder.h"

#include "db/DbfBinary.h"
#include "db/TableChanges.h"
#include "db/ValueConversion.h"
#include "support/Error.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

using namespace ValueConversion;

namespace {
/// Whole numbers below this (in magnitude) are amounts; larger ones overflow on the
/// QVariant way, which tells so.
constexpr qint64 MaxWholeAmount = std::numeric_limits<qint64>::max() / Amount::Scale;

QString shown(const QVariant& value) {
    return value.toString();
}

/// A number as dBASE writes it: fixed decimals, no grouping, right-aligned.
QString numberText(const QVariant& value, int decimals, bool& ok) {
    ok = true;
    // With up to four decimals the amount is tried first, which avoids the rounding of a double.
    // Values that are no amount, and fields with more decimals, are formatted from a double.
    if (decimals <= 4) {
        if (const auto amount = toAmount(value))
            return amount->format(decimals, QLocale::c(), false);
    }
    if (const auto real = toDouble(value))
        return QString::number(*real, 'f', decimals);
    ok = false;
    return {};
}
} // namespace

// The layout is kept by reference and must outlive the encoder. storeMemo gets the bytes and
// whether they are text, and returns the block number that goes into the record.
DbfEncoder::DbfEncoder(const DbfLayout& layout, CodePage page,
                       std::function<quint32(QByteArrayView, bool)> storeMemo)
    : m_layout(layout), m_page(page), m_storeMemo(std::move(storeMemo)) {}

// This always throws, as does wrongKind(); callers rely on it and use the checked value on the
// next line without a return.
void DbfEncoder::doesNotFit(const DbfField& field, const QString& text) const {
    throw Error(QStringLiteral("Hodnota „%1“ se nevejde do pole %2 (délka %3).")
                    .arg(text, field.def.name)
                    .arg(field.length));
}

void DbfEncoder::wrongKind(const DbfField& field, const QVariant& value) const {
    throw Error(
        QStringLiteral("Hodnota „%1“ nepatří do pole %2.").arg(shown(value), field.def.name));
}

// A negative bit means the field has no such flag and is ignored. Otherwise only one bit changes:
// bit 10 is mask 0x04 of byte 1, and the flags of other fields sharing that byte stay as they
// were.
void DbfEncoder::setFlag(char* record, int bit, bool on) const {
    if (bit < 0)
        return;
    char& byte = record[m_layout.fields[m_layout.nullFlagsField].offset + bit / 8];
    byte = static_cast<char>(on ? byte | (1 << (bit % 8)) : byte & ~(1 << (bit % 8)));
}

// Writes one value into its place in the record. The flags are updated first, then NULL is
// handled, and the rest is sent to the encoder for the field's type. Values that do not suit the
// field raise an Error, by which time the flags have already been changed.
void DbfEncoder::encode(char* record, int index, const QVariant& value) const {
    const DbfField& field = m_layout.fields[index];
    char* out = record + field.offset;
    const bool null = isNull(value);
    setFlag(record, field.nullBit, null);
    // Cleared for every value, so a flag left by an earlier, shorter value cannot survive;
    // encodeText() sets it again when it is needed.
    setFlag(record, field.varLengthBit, false);
    // Decides the filler of a NULL: number-like fields and four-byte memo pointers are zeroed, all
    // others are blanked. Blanks in a binary field would read back as a number, and in a memo
    // pointer as a block that does not exist.
    const bool binary = QByteArrayView("IY@TO+").contains(field.type) ||
                        (field.type == 'B' && field.def.type == FieldType::Float) ||
                        (field.length == 4 && QByteArrayView("MGWP").contains(field.type));
    if (null) {
        std::memset(out, binary ? 0 : ' ', static_cast<size_t>(field.length));
        return;
    }
    switch (field.def.type) {
    case FieldType::String:
        return encodeText(out, field, value);
    case FieldType::Memo:
    case FieldType::Blob:
        // Q keeps its bytes in the record itself although it is defined as a blob, so it must not
        // go to the memo file.
        if (field.type == 'Q')
            return encodeText(out, field, value);
        return encodeMemo(out, field, value);
    default:
        break;
    }
    if (field.type == 'N' || field.type == 'F')
        return encodeNumber(out, field, value);
    if (field.type == 'L') {
        const auto flag = toBoolean(value);
        if (!flag)
            wrongKind(field, value);
        *out = *flag ? 'T' : 'F';
        return;
    }
    if (field.type == 'D') {
        const auto date = toDate(value);
        if (!date)
            wrongKind(field, value);
        const QByteArray text = date->toString(QStringLiteral("yyyyMMdd")).toLatin1();
        // A year past 9999 makes the text longer than eight characters, which would overrun the
        // field.
        if (text.size() != 8)
            doesNotFit(field, shown(value));
        std::memcpy(out, text.constData(), 8);
        return;
    }
    encodeBinary(out, field, value);
}

// Tries the quick way on the stored change and falls back to the QVariant way when that declines.
// The flags are cleared only after success, as the fallback sets them itself.
void DbfEncoder::encode(char* record, int index, const TableChanges& changes,
                        const ChangedValue& value) const {
    const DbfField& field = m_layout.fields[index];
    if (encodeTyped(record + field.offset, field, changes, value)) {
        setFlag(record, field.nullBit, false);
        setFlag(record, field.varLengthBit, false);
        return;
    }
    encode(record, index, changes.toVariant(value, field.def.type));
}

// Handles only the plain cases whose bytes are certain and returns false for the others, errors
// included, so that the QVariant way raises them. Each refusal comes before the first write to
// out, which leaves the field untouched for the fallback.
bool DbfEncoder::encodeTyped(char* out, const DbfField& field, const TableChanges& changes,
                             const ChangedValue& value) const {
    const auto length = static_cast<size_t>(field.length);
    if (value.kind == ChangedValue::Kind::Integer) {
        const qint64 number = value.integer;
        switch (field.type) {
        case 'N':
        case 'F': {
            // Whole numbers an amount can hold, as the QVariant way writes them.
            if (field.def.decimals != 0 || number >= MaxWholeAmount || number <= -MaxWholeAmount)
                return false;
            // The longest qint64 has 20 characters with its sign, so 24 are enough.
            char digits[24];
            const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
            const auto size = static_cast<size_t>(end - digits);
            if (error != std::errc() || size > length)
                return false;
            // Numbers are right-aligned: 42 in a field of length 5 becomes three blanks and "42".
            std::memset(out, ' ', length - size);
            std::memcpy(out + length - size, digits, size);
            return true;
        }
        case 'I':
        case '+':
            // The field has four bytes; a larger number is refused here, and encodeBinary() then
            // reports that it does not fit.
            if (number < std::numeric_limits<qint32>::min() ||
                number > std::numeric_limits<qint32>::max())
                return false;
            if (m_layout.family == DbfFamily::DBase7)
                DbfBinary::writeSortableInt(out, static_cast<qint32>(number));
            else
                qToLittleEndian<qint32>(static_cast<qint32>(number), out);
            return true;
        case 'L':
            if (field.def.type != FieldType::Boolean)
                return false;
            *out = number != 0 ? 'T' : 'F';
            return true;
        default:
            return false;
        }
    }
    if (value.kind == ChangedValue::Kind::Text) {
        // Plain ASCII is the same bytes in every code page a table may use.
        const std::string_view text = changes.bytes(value);
        // Fields with a length flag are refused because they need the length byte that
        // encodeText() writes. Text that is too long or not ASCII goes there too, for the error or
        // the code page.
        if (field.def.type != FieldType::String || field.type != 'C' || field.varLengthBit >= 0 ||
            text.size() > length ||
            std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; }))
            return false;
        std::memcpy(out, text.data(), text.size());
        std::memset(out + text.size(), ' ', length - text.size());
        return true;
    }
    return false;
}

// Byte arrays are stored as they are; everything else is converted to the table's code page first.
// The length is therefore checked in encoded bytes, not characters, and a UTF-8 text can be too
// long even when its character count fits.
void DbfEncoder::encodeText(char* out, const DbfField& field, const QVariant& value) const {
    const QByteArray bytes = value.typeId() == QMetaType::QByteArray
                                 ? value.toByteArray()
                                 : ::encodeText(m_page, value.toString());
    if (bytes.size() > field.length)
        doesNotFit(field, shown(value));
    std::memcpy(out, bytes.constData(), static_cast<size_t>(bytes.size()));
    // A value that fills the field leaves no room for a length byte, so its flag stays off and the
    // decoder takes the whole field.
    const bool variable = field.varLengthBit >= 0 && bytes.size() < field.length;
    std::memset(out + bytes.size(), field.type == 'Q' || variable ? 0 : ' ',
                static_cast<size_t>(field.length - bytes.size()));
    // For example, 3 bytes in a field of length 10 are followed by six zeros and a last byte of 3.
    if (variable) {
        // Shorter than the field: its length goes into the field's last byte.
        out[field.length - 1] = static_cast<char>(bytes.size());
        // setFlag() needs the start of the record, which is found by stepping back from the field
        // by its offset.
        setFlag(out - field.offset, field.varLengthBit, true);
    }
}

void DbfEncoder::encodeNumber(char* out, const DbfField& field, const QVariant& value) const {
    bool ok = false;
    const QString text = numberText(value, field.def.decimals, ok);
    if (!ok)
        wrongKind(field, value);
    // Nothing is cut: "-123.45" has 7 characters and raises an Error in a field of length 6.
    if (text.size() > field.length)
        doesNotFit(field, text);
    const QByteArray bytes = text.rightJustified(field.length, QLatin1Char(' ')).toLatin1();
    std::memcpy(out, bytes.constData(), static_cast<size_t>(field.length));
}

void DbfEncoder::encodeMemo(char* out, const DbfField& field, const QVariant& value) const {
    const bool text = field.def.type == FieldType::Memo;
    const QByteArray bytes = text ? ::encodeText(m_page, value.toString()) : value.toByteArray();
    quint32 block = 0;
    // An empty value stores no memo and keeps block 0, which the decoder reads as NULL.
    if (!bytes.isEmpty())
        block = m_storeMemo(bytes, text);
    if (field.length == 4) {
        qToLittleEndian<quint32>(block, out);
        return;
    }
    // Block 12 in a field of length 10 is written as "0000000012", and no block as ten blanks.
    const QByteArray digits = block ? QByteArray::number(block).rightJustified(field.length, '0')
                                    : QByteArray(field.length, ' ');
    // rightJustified() pads but does not shorten, so a block number with more digits than the
    // field is caught here before the copy.
    if (digits.size() > field.length)
        doesNotFit(field, QString::number(block));
    std::memcpy(out, digits.constData(), static_cast<size_t>(field.length));
}

void DbfEncoder::encodeBinary(char* out, const DbfField& field, const QVariant& value) const {
    const bool dbase7 = m_layout.family == DbfFamily::DBase7;
    switch (field.type) {
    case 'I':
    case '+': {
        const auto number = toInteger(value);
        if (!number)
            wrongKind(field, value);
        // toInteger() yields a wider number than the four bytes can hold, so the range is checked
        // before the cast, which would otherwise change the value silently.
        if (*number < std::numeric_limits<qint32>::min() ||
            *number > std::numeric_limits<qint32>::max())
            doesNotFit(field, QString::number(*number));
        if (dbase7)
            DbfBinary::writeSortableInt(out, static_cast<qint32>(*number));
        else
            qToLittleEndian<qint32>(static_cast<qint32>(*number), out);
        return;
    }
    case 'Y': {
        const auto amount = toAmount(value);
        if (!amount)
            wrongKind(field, value);
        // The amount's own count is written unchanged, the same number that the decoder passes to
        // Amount::fromCount().
        qToLittleEndian<qint64>(amount->count(), out);
        return;
    }
    case 'B':
    case 'O': {
        const auto real = toDouble(value);
        if (!real)
            wrongKind(field, value);
        // O uses the sortable big-endian form, B the plain little-endian bytes of the double. Only
        // a B field defined as Float arrives here; memo and blob fields were sent elsewhere by
        // encode().
        if (field.type == 'O')
            DbfBinary::writeSortableDouble(out, *real);
        else
            qToLittleEndian<quint64>(std::bit_cast<quint64>(*real), out);
        return;
    }
    case 'T':
    case '@': {
        const auto stamp = toDateTime(value);
        if (!stamp)
            wrongKind(field, value);
        // Both forms take the date and the time of day as they stand in the value, with no
        // conversion between time zones.
        if (field.type == 'T')
            DbfBinary::writeFoxDateTime(out, *stamp);
        else
            DbfBinary::writeDBase7Timestamp(out, *stamp);
        return;
    }
    default: // letters we only read as text
        encodeText(out, field, value);
    }
}
