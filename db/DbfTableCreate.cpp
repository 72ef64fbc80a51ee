// SPDX-License-Identifier: GPL-3.0-or-later
// Making a new, empty dBASE table (and its memo file).
#include "db/DbfTable.h"

#include "db/DbfCodePage.h"
#include "db/TableChecks.h"
#include "db/TableError.h"
#include "support/WholeFileWriter.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

namespace {

// Makes a new table by building its whole header in memory and then writing it out. The field
// definitions are first scanned to pick plain dBASE III or Visual FoxPro, because that choice sets
// column widths, header size and memo file kind. Each definition then becomes a column, and the
// columns are laid out as 32-byte descriptors. Any field that cannot be stored raises an error
// before anything is written.
struct Column {
    QByteArray name;
    char type;
    int length;
    int decimals;
    unsigned char flags;
};

bool needsVisualFoxPro(FieldType type) {
    return type == FieldType::Currency || type == FieldType::DateTime || type == FieldType::Time ||
           type == FieldType::AutoInc || type == FieldType::Blob;
}

Column columnOf(const FieldDef& def, bool fox, const QString& path) {
    // A size of zero or less takes the fallback; one above the limit is refused, not clipped. A
    // String with size 0 gets 10 bytes, while 255 raises the error.
    const auto width = [&](int fallback, int most) {
        const int size = def.size > 0 ? def.size : fallback;
        if (size > most)
            throw TableError::cannotWrite(
                path, QStringLiteral("pole %1 nemůže mít délku %2").arg(def.name).arg(size));
        return size;
    };
    switch (def.type) {
    case FieldType::String:
        return {{}, 'C', width(10, 254), 0, 0};
    case FieldType::SmallInt:
    case FieldType::Word:
    case FieldType::Integer:
        return {{}, 'N', width(10, 20), 0, 0};
    case FieldType::Float:
    case FieldType::BCD: {
        const int length = width(15, 20);
        // Two places stay free for a digit and the decimal point: a length of 15 takes at most 13
        // decimals.
        if (def.decimals < 0 || def.decimals >= length - 1)
            throw TableError::cannotWrite(path,
                                          QStringLiteral("pole %1 nemůže mít %2 desetinných míst")
                                              .arg(def.name)
                                              .arg(def.decimals));
        return {{}, 'N', length, def.decimals, 0};
    }
    case FieldType::Boolean:
        return {{}, 'L', 1, 0, 0};
    case FieldType::Date:
        return {{}, 'D', 8, 0, 0};
    case FieldType::Memo:
        // A memo field holds only a block number: four binary bytes in Visual FoxPro, ten
        // characters of text in dBASE III.
        return {{}, 'M', fox ? 4 : 10, 0, 0};
    case FieldType::Currency:
        return {{}, 'Y', 8, 4, 0};
    case FieldType::Time:
    case FieldType::DateTime:
        return {{}, 'T', 8, 0, 0};
    case FieldType::AutoInc:
        return {{}, 'I', 4, 0, 0x0C};
    case FieldType::Blob:
        return {{}, 'G', 4, 0, 0};
    }
    return {{}, 'C', 1, 0, 0};
}

void writeWhole(const QString& path, const QByteArray& bytes) {
    if (const auto reason = WholeFileWriter::save(path, bytes))
        throw TableError::cannotWrite(path, *reason);
}

QByteArray memoHeader(bool fox) {
    QByteArray head(512, '\0');
    if (fox) {
        // The header fills the first 512 bytes, which is blocks 0 to 7 of 64 bytes, so the first
        // free block is 8.
        qToBigEndian<quint32>(512 / 64, head.data()); // next free block
        qToBigEndian<quint16>(64, head.data() + 6);   // block size
    } else {
        // Here the header is block 0, so memos start at block 1.
        qToLittleEndian<quint32>(1, head.data());
    }
    return head;
}

} // namespace

void DbfTable::create(const QString& path, const QList<FieldDef>& fields, CodePage codePage) {
    TableChecks::newTable(path, fields.size());
    bool fox = false;
    bool memo = false;
    bool autoInc = false;
    for (const FieldDef& def : fields) {
        // One such field turns the whole table into Visual FoxPro, so this loop must finish before
        // any column is made.
        fox = fox || needsVisualFoxPro(def.type);
        memo = memo || def.type == FieldType::Memo || def.type == FieldType::Blob;
        autoInc = autoInc || def.type == FieldType::AutoInc;
    }
    QList<Column> columns;
    QSet<QByteArray> names;
    // Starts at 1 for the deletion flag that precedes the fields.
    int recordLength = 1;
    for (const FieldDef& def : fields) {
        Column column = columnOf(def, fox, path);
        column.name = encodeText(codePage, def.name.trimmed()).toUpper();
        // The limit counts encoded bytes, not characters, and repeats are looked for after
        // upper-casing, so "name" and "NAME" clash.
        if (column.name.isEmpty() || column.name.size() > 10 || names.contains(column.name))
            throw TableError::cannotWrite(
                path,
                QStringLiteral("název pole „%1“ je prázdný, delší než 10 znaků nebo se opakuje")
                    .arg(def.name));
        names.insert(column.name);
        recordLength += column.length;
        columns.append(column);
    }
    // The header keeps the record length in 16 bits.
    if (recordLength > 0xFFFF)
        throw TableError::cannotWrite(path, QStringLiteral("věta by byla delší než 65535 bajtů"));

    // Three columns give 32 + 96 + 1 = 129 bytes, or 392 with the 263 bytes Visual FoxPro has
    // after the descriptors.
    const int headerLength = 32 + 32 * static_cast<int>(columns.size()) + 1 + (fox ? 263 : 0);
    // Bytes not set below stay zero, among them the record count at offset 4.
    QByteArray file(headerLength, '\0');
    const QDate today = QDate::currentDate();
    file[0] = static_cast<char>(fox ? (autoInc ? 0x31 : 0x30) : (memo ? 0x83 : 0x03));
    file[1] = static_cast<char>(today.year() % 100);
    file[2] = static_cast<char>(today.month());
    file[3] = static_cast<char>(today.day());
    qToLittleEndian<quint16>(static_cast<quint16>(headerLength), file.data() + 8);
    qToLittleEndian<quint16>(static_cast<quint16>(recordLength), file.data() + 10);
    file[28] = static_cast<char>(fox && memo ? 0x02 : 0x00);
    file[29] = static_cast<char>(DbfCodePage::languageByte(codePage));
    int at = 32;
    int offset = 1;
    for (const Column& column : columns) {
        // At most 10 bytes are copied into an 11-byte slot, so a zero always ends the name.
        std::copy(column.name.begin(), column.name.end(), file.begin() + at);
        file[at + 11] = column.type;
        // Only Visual FoxPro descriptors carry the field's offset in the record, counted from the
        // deletion flag.
        qToLittleEndian<quint32>(static_cast<quint32>(fox ? offset : 0), file.data() + at + 12);
        file[at + 16] = static_cast<char>(column.length);
        file[at + 17] = static_cast<char>(column.decimals);
        file[at + 18] = static_cast<char>(column.flags);
        if (column.flags == 0x0C) { // autoincrement: next value 1, step 1
            qToLittleEndian<quint32>(1, file.data() + at + 19);
            file[at + 23] = 1;
        }
        offset += column.length;
        at += 32;
    }
    file[at] = '\x0D';
    // The end mark sits where the first record will go; an append overwrites it and writes a new
    // one after its records.
    file.append('\x1A');

    const QFileInfo info(path);
    // The companion files go first: if one cannot be written, the error leaves before the table
    // itself is written.
    if (memo)
        writeWhole(info.dir().filePath(info.completeBaseName() +
                                       (fox ? QStringLiteral(".fpt") : QStringLiteral(".dbt"))),
                   memoHeader(fox));
    if (DbfCodePage::languageByte(codePage) == 0)
        writeWhole(info.dir().filePath(info.completeBaseName() + QStringLiteral(".cpg")),
                   codePageName(codePage).toLatin1());
    writeWhole(path, file);
}
