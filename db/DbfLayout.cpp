// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/DbfLayout.h"

#include "db/TableError.h"

#include <QtEndian>

namespace {

constexpr int FoxNullable = 0x02;
// Two bits, so a test has to compare with the whole mask: flags 0x04 alone share a bit with it but
// do not mark an autoincrement field.
constexpr int FoxAutoIncrement = 0x0C;

// Version 0x02 has no family here, so callers test for it before asking; an empty result means the
// byte belongs to no table this code reads.
std::optional<DbfFamily> familyOf(unsigned char version) {
    switch (version) {
    case 0x03:
    case 0x83:
        return DbfFamily::DBase3;
    case 0x04:
    case 0x8C:
        return DbfFamily::DBase7;
    case 0x7B:
    case 0x8B:
    case 0xCB:
    case 0x43:
    case 0x63:
        return DbfFamily::DBase4;
    case 0x30:
    case 0x31:
    case 0x32:
        return DbfFamily::VisualFoxPro;
    case 0xF5:
    case 0xFB:
        return DbfFamily::FoxPro;
    default:
        return std::nullopt;
    }
}

// Does no bounds check: callers first make sure that at least 32 bytes are there, which covers the
// fixed offsets they ask for.
quint16 u16(QByteArrayView b, int at) {
    return qFromLittleEndian<quint16>(b.data() + at);
}
quint32 u32(QByteArrayView b, int at) {
    return qFromLittleEndian<quint32>(b.data() + at);
}

/// The bytes of a fixed-width name up to its first NUL, without trailing blanks.
QByteArray nameBytes(QByteArrayView raw) {
    // A name that fills its whole width has no NUL, and then all the bytes count.
    qsizetype end = raw.indexOf('\0');
    if (end < 0)
        end = raw.size();
    return raw.first(end).toByteArray().trimmed();
}

/// The program's field kind, size and screen width of a descriptor.
void describe(DbfField& field, DbfFamily family) {
    FieldDef& def = field.def;
    // Relies on type, length, decimals and nullBit being final. Nullability comes from the bit and
    // not from the descriptor's flag, so a field without a usable bit in _NullFlags counts as not
    // nullable.
    def.nativeType = field.type;
    def.size = field.length;
    def.displayWidth = field.length;
    def.nullable = field.nullBit >= 0;
    switch (field.type) {
    case 'N':
        // N with 0 decimals becomes Integer and with 2 becomes Float, while F is Float even with 0
        // decimals. DbfRowPass compares the two kinds differently.
        def.type = def.decimals > 0 ? FieldType::Float : FieldType::Integer;
        break;
    case 'F':
        def.type = FieldType::Float;
        break;
    case 'L':
        def.type = FieldType::Boolean;
        def.displayWidth = 5;
        break;
    case 'D':
        def.type = FieldType::Date;
        def.displayWidth = 10;
        break;
    case 'M':
        def.type = FieldType::Memo;
        def.displayWidth = 10;
        break;
    case 'G':
    case 'W':
    case 'P':
    case 'Q':
        def.type = FieldType::Blob;
        def.displayWidth = 10;
        break;
    case 'B':
        // A double in FoxPro tables, a binary memo in dBASE ones.
        def.type = field.length == 8 && family != DbfFamily::DBase7 && family != DbfFamily::DBase4
                       ? FieldType::Float
                       : FieldType::Blob;
        def.displayWidth = def.type == FieldType::Float ? 20 : 10;
        break;
    case 'O':
        def.type = FieldType::Float;
        def.displayWidth = 20;
        break;
    case 'Y':
        def.type = FieldType::Currency;
        def.displayWidth = 20;
        break;
    case 'T':
    case '@':
        def.type = FieldType::DateTime;
        def.displayWidth = 19;
        break;
    case 'I':
        def.type = (field.flags & FoxAutoIncrement) == FoxAutoIncrement &&
                           family == DbfFamily::VisualFoxPro
                       ? FieldType::AutoInc
                       : FieldType::Integer;
        // The 4 stored bytes say nothing about the width on screen: -2147483648 takes 11
        // characters. size keeps the byte length.
        def.displayWidth = 11;
        break;
    case '+':
        def.type = FieldType::AutoInc;
        def.displayWidth = 11;
        break;
    default: // C, V and letters we do not know: text
        // The system field of type '0' ends up here too; its hidden flag tells it apart, not its
        // type.
        def.type = FieldType::String;
        break;
    }
    // A descriptor may state length 0, which would leave a column with no width.
    def.displayWidth = std::max(def.displayWidth, 1);
}

/// The byte length a binary type must have; 0 for types of any length.
int requiredLength(const DbfField& field) {
    // Works only after describe(), because the answer for 'B' depends on whether it was taken as a
    // double or as a memo reference.
    switch (field.type) {
    case 'I':
    case '+':
        return 4;
    case 'Y':
    case 'T':
    case '@':
    case 'O':
        return 8;
    case 'B':
        return field.def.type == FieldType::Float ? 8 : 0;
    default:
        return 0;
    }
}

/// True when the file holds exactly the declared records of that length after the header,
/// with or without the end-of-file mark.
bool framedBy(qint64 recordLength, const DbfLayout& layout, qint64 fileSize) {
    // With no records every length gives the same file size, so the size proves nothing and the
    // header's own length stands.
    if (layout.declaredRecords == 0 || recordLength < 1)
        return false;
    const qint64 end = layout.headerLength + qint64(layout.declaredRecords) * recordLength;
    return fileSize == end || fileSize == end + 1;
}

} // namespace

bool DbfLayout::looksLikeDbf(QByteArrayView head) {
    // dBASE II (a 521-byte header of its own) is recognised so that it is refused by name.
    if (head.size() >= 32 && head[0] == '\x02')
        return u16(head, 6) > 0; // its record length

    // The size test comes first, as the bytes read below reach up to offset 11.
    if (head.size() < 32 || !familyOf(static_cast<unsigned char>(head[0])))
        return false;
    const int month = static_cast<unsigned char>(head[2]);
    const int day = static_cast<unsigned char>(head[3]);
    // Only upper limits are set for month and day, so a header with a zeroed date still passes. 33
    // is the 32-byte fixed part plus a terminator, the same minimum that read() demands.
    return month <= 12 && day <= 31 && u16(head, 8) >= 33 && u16(head, 10) > 0;
}

QString DbfLayout::formatName() const {
    switch (family) {
    case DbfFamily::DBase3:
        return QStringLiteral("dBASE III");
    case DbfFamily::DBase4:
        return QStringLiteral("dBASE IV");
    case DbfFamily::DBase7:
        return QStringLiteral("dBASE 7");
    case DbfFamily::FoxPro:
        return QStringLiteral("FoxPro");
    case DbfFamily::VisualFoxPro:
        return QStringLiteral("Visual FoxPro");
    }
    return {};
}

bool DbfLayout::hasMemoFields() const {
    // Q is a Blob whose bytes lie in the record itself, so it needs no memo file; the other Blob
    // letters do.
    for (const DbfField& field : fields)
        if (field.def.type == FieldType::Memo ||
            (field.def.type == FieldType::Blob && field.type != 'Q'))
            return true;
    return false;
}

// The steps build on each other: fixed header, descriptors, the true record length, _NullFlags
// bits, the checks of each field, and last the record count. Faults that leave the table readable
// go to problems, the others raise.
DbfLayout DbfLayout::read(QByteArrayView file, const QString& path) {
    if (file.size() < 32)
        throw TableError::damaged(path, QStringLiteral("soubor je kratší než hlavička tabulky"));
    DbfLayout layout;
    layout.version = static_cast<unsigned char>(file[0]);
    if (layout.version == 0x02)
        throw Error(QStringLiteral("Tabulka %1 je ve formátu dBASE II, který není podporován.")
                        .arg(QFileInfo(path).fileName()));
    const auto family = familyOf(layout.version);
    if (!family)
        throw Error(QStringLiteral("Soubor %1 není tabulka dBASE (neznámá verze 0x%2).")
                        .arg(QFileInfo(path).fileName())
                        .arg(layout.version, 2, 16, QLatin1Char('0')));
    layout.family = *family;
    layout.declaredRecords = u32(file, 4);
    layout.headerLength = u16(file, 8);
    layout.recordLength = u16(file, 10);
    layout.languageByte = static_cast<unsigned char>(file[29]);
    if (layout.headerLength < 33 || layout.headerLength > file.size())
        throw TableError::damaged(
            path, QStringLiteral("délka hlavičky %1 neodpovídá souboru o %2 bajtech")
                      .arg(layout.headerLength)
                      .arg(file.size()));
    if (layout.recordLength < 1)
        throw TableError::damaged(path, QStringLiteral("délka věty je nulová"));

    // dBASE 7 has longer descriptors with 32-byte names, and they start at 68, after the driver
    // name; the older families start right after the 32 fixed bytes.
    const bool level7 = layout.family == DbfFamily::DBase7;
    const int descriptorSize = level7 ? 48 : 32;
    const int nameSize = level7 ? 32 : 11;
    int at = 32;
    if (level7) {
        layout.driverName = nameBytes(file.sliced(32, 32));
        at = 68;
    }
    // Limiting the view to the header keeps a missing terminator from turning record bytes into
    // descriptors.
    const QByteArrayView header = file.first(layout.headerLength);
    // Byte 0 is the deletion flag. Fields of 10 and 8 bytes get offsets 1 and 11, and the sum ends
    // at 19, the record length they imply.
    int offset = 1;
    while (at + descriptorSize <= header.size() && header[at] != '\x0D' && header[at] != '\0') {
        DbfField field;
        field.rawName = nameBytes(header.sliced(at, nameSize));
        field.type = header[at + nameSize];
        // Length and decimals follow the type in dBASE 7; a 4-byte offset comes first before.
        const int lengthAt = at + (level7 ? 33 : 16);
        // Without the cast a length of 200 would turn negative where char is signed.
        field.length = static_cast<unsigned char>(header[lengthAt]);
        field.def.decimals = static_cast<unsigned char>(header[lengthAt + 1]);
        // In dBASE 7 byte 18 still lies within the 32-byte name, so it must not be taken for
        // flags.
        field.flags = level7 ? 0 : static_cast<unsigned char>(header[at + 18]);
        field.offset = offset;
        field.descriptorAt = at;
        offset += field.length;
        layout.fields.append(field);
        at += descriptorSize;
    }
    // A record length of 1 leaves room for the deletion flag alone, so a table without fields is
    // consistent then.
    if (layout.fields.isEmpty() && layout.recordLength > 1)
        throw TableError::damaged(path, QStringLiteral("hlavička nepopisuje žádná pole"));
    // The header is overruled only when the file's size fits the fields' sum and not the stated
    // length. With a 97-byte header, 10 records, a stated length of 20 and a sum of 21, a file of
    // 307 or 308 bytes settles on 21.
    if (offset != layout.recordLength && framedBy(offset, layout, file.size()) &&
        !framedBy(layout.recordLength, layout, file.size())) {
        // Some writers get the header's record length wrong; the file's size tells which
        // length its records really have.
        layout.problems.append(
            QStringLiteral("hlavička uvádí délku věty %1, pole a velikost souboru %2; čte se %2")
                .arg(layout.recordLength)
                .arg(offset));
        layout.recordLength = offset;
    }

    // _NullFlags holds a bit for every short V/Q value and every nullable field, in order.
    int bit = 0;
    for (qsizetype i = 0; i < layout.fields.size(); ++i) {
        DbfField& field = layout.fields[i];
        // Skipped before any bit is handed out, so the system field takes none even if its own
        // flags say nullable.
        if (field.type == '0') {
            field.hidden = true;
            layout.nullFlagsField = static_cast<int>(i);
            continue;
        }
        if (layout.family != DbfFamily::VisualFoxPro)
            continue;
        // The length bit comes before the null bit of the same field. A nullable V followed by a
        // nullable C gives V bits 0 and 1, and C bit 2.
        if (field.type == 'V' || field.type == 'Q')
            field.varLengthBit = bit++;
        if (field.flags & FoxNullable)
            field.nullBit = bit++;
    }
    // One byte of _NullFlags covers bits 0 to 7. Without that field the limit is 0, and every bit
    // assigned above is withdrawn below.
    const int flagBits =
        layout.nullFlagsField >= 0 ? layout.fields[layout.nullFlagsField].length * 8 : 0;
    for (DbfField& field : layout.fields) {
        if (field.varLengthBit >= flagBits)
            field.varLengthBit = -1;
        if (field.nullBit >= flagBits)
            field.nullBit = -1;
        // Has to follow the withdrawal of bits, which decides nullable, and precede
        // requiredLength(), which reads the type set here.
        describe(field, layout.family);
        const QString name = QString::fromLatin1(field.rawName);
        const int required = requiredLength(field);
        if (required && field.length != required)
            throw TableError::damaged(path, QStringLiteral("pole %1 typu %2 má délku %3 místo %4")
                                                .arg(name, QChar::fromLatin1(field.type))
                                                .arg(field.length)
                                                .arg(required));
        if (field.offset >= layout.recordLength && field.length > 0)
            throw TableError::damaged(path,
                                      QStringLiteral("pole %1 leží za koncem věty").arg(name));
        if (field.offset + field.length > layout.recordLength) {
            // Only the bytes inside the record are the field's: the rest is the next record.
            field.length = layout.recordLength - field.offset;
            // describe() took the size from the longer length, so it is brought in line here.
            field.def.size = field.length;
            layout.problems.append(
                QStringLiteral("pole %1 přesahuje konec věty, čte se zkráceně").arg(name));
        }
    }

    // The division drops an incomplete last record: 45 bytes after the header with records of 20
    // give 2. recordLength is at least 1 by now.
    const qint64 present = (file.size() - layout.headerLength) / layout.recordLength;
    // The smaller count wins, so records beyond the declared count are not read, and a header that
    // promises too many is only reported.
    layout.records = std::min(layout.declaredRecords, present);
    if (layout.declaredRecords > present)
        layout.problems.append(QStringLiteral("hlavička uvádí %1 vět, v souboru je jen %2")
                                   .arg(layout.declaredRecords)
                                   .arg(present));
    return layout;
}
