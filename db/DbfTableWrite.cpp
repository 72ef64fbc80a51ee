// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a dBASE table in place: whole records under fcntl locks.
#include "db/DbfTable.h"

#include "db/DbfDecoder.h"
#include "db/DbfEncoder.h"
#include "db/MappedFile.h"
#include "db/MemoFile.h"
#include "db/RangeLock.h"
#include "db/TableChecks.h"
#include "db/TableError.h"
#include "db/ValueConversion.h"
#include "db/VisibleRows.h"

#include <QDate>
#include <QFileInfo>
#include <QtEndian>

#include <optional>

quint32 DbfTable::storeMemo(QByteArrayView bytes, bool text) {
    if (!m_memo)
        throw TableError::cannotWrite(m_file->path(),
                                      QStringLiteral("tabulka nemá soubor poznámek"));
    return m_memo->append(bytes, text);
}

DbfEncoder DbfTable::encoder() const {
    return DbfEncoder(m_layout, codePage(), [this](QByteArrayView data, bool text) {
        return const_cast<DbfTable*>(this)->storeMemo(data, text);
    });
}

void DbfTable::encodeInto(char* record, const QList<QVariant>& values, qint64 row,
                          const DbfEncoder& encoder) const {
    // Memo values go last: a value that does not fit then fails before any memo is stored.
    for (const bool memoPass : {false, true}) {
        for (int i = 0; i < values.size(); ++i) {
            const FieldType type = m_fields[i].type;
            if ((type == FieldType::Memo || type == FieldType::Blob) != memoPass)
                continue;
            // Unchanged fields keep their bytes exactly as another program wrote them.
            if (row >= 0 && value(row, i) == values[i])
                continue;
            encoder.encode(record, layoutIndex(i), values[i]);
        }
    }
}

QByteArray DbfTable::encodeRecord(QByteArray bytes, const QList<QVariant>& values,
                                  qint64 row) const {
    encodeInto(bytes.data(), values, row, encoder());
    return bytes;
}

QByteArray DbfTable::blankRecord() const {
    // Every field NULL (or blank).
    QByteArray blank(m_layout.recordLength, ' ');
    const DbfEncoder encoder(m_layout, codePage(), [](QByteArrayView, bool) { return 0u; });
    if (m_layout.nullFlagsField >= 0) {
        const DbfField& flags = m_layout.fields[m_layout.nullFlagsField];
        blank.replace(flags.offset, flags.length, QByteArray(flags.length, '\0'));
    }
    for (int i = 0; i < m_fields.size(); ++i)
        encoder.encode(blank.data(), layoutIndex(i), QVariant());
    return blank;
}

void DbfTable::updateRecord(qint64 row, const QList<QVariant>& values) {
    TableChecks::writable(m_file->path(), isWritable(), values.size(), m_fields.size());
    const qint64 record = m_rows->recordOf(row);
    const qint64 offset = m_layout.recordOffset(record);
    // The record is read and merged under its lock, so the bytes of fields not changed here
    // are the file's as they are now. A record under an edit's lock needs no second one
    // (and its unlock would end the edit's).
    std::optional<RangeLock> lock;
    if (record != m_editedRecord)
        lock.emplace(m_file->descriptor(), offset, m_layout.recordLength, m_file->path());
    QByteArray before = recordBytes(row).toByteArray();
    m_file->checkIntact();
    const QByteArray bytes = encodeRecord(std::move(before), values, row);
    m_file->writeAt(offset, bytes);
}

std::unique_ptr<TableFile::RecordLock> DbfTable::lockRecord(qint64 row) {
    TableChecks::writable(m_file->path(), isWritable());
    recordBytes(row); // checks the row
    const qint64 record = m_rows->recordOf(row);
    auto lock = std::make_shared<RangeLock>(m_file->descriptor(), m_layout.recordOffset(record),
                                            m_layout.recordLength, m_file->path());
    m_editedRecord = record;
    return std::make_unique<RecordLock>([this, lock]() mutable {
        m_editedRecord = -1;
        lock.reset();
    });
}

void DbfTable::deleteRecord(qint64 row) {
    TableChecks::writable(m_file->path(), isWritable());
    const qint64 record = m_rows->recordOf(row);
    recordBytes(row); // checks the row
    m_file->checkIntact();
    const qint64 offset = m_layout.recordOffset(record);
    const RangeLock lock(m_file->descriptor(), offset, m_layout.recordLength, m_file->path());
    m_file->writeAt(offset, "*");
    m_rows->markDeleted(record);
}

qint64 DbfTable::appendRecord(const QList<QVariant>& values) {
    TableChecks::writable(m_file->path(), isWritable(), values.size(), m_fields.size());
    const QByteArray blank = blankRecord(); // then the values given
    const RangeLock lock(m_file->descriptor(), 0, m_layout.headerLength, m_file->path());
    QList<QVariant> filled = values;
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].type == FieldType::AutoInc && ValueConversion::isNull(filled[i]))
            filled[i] = nextAutoIncrement(layoutIndex(i));
    const QByteArray bytes = encodeRecord(blank, filled, -1);

    // Another program may have appended since we looked: the header says where the end is.
    const QByteArray head = m_file->readAt(4, 4);
    const qint64 declared = head.size() == 4 ? qFromLittleEndian<quint32>(head.constData()) : 0;
    const qint64 present = std::max<qint64>(
        (m_file->currentSize() - m_layout.headerLength) / m_layout.recordLength, 0);
    const qint64 record = std::min(declared, present);
    m_file->writeAt(m_layout.recordOffset(record), bytes + '\x1A');
    writeRecordCount(record + 1);
    m_file->remap();

    const bool onlyOurs = record == m_layout.records;
    m_layout.declaredRecords = m_layout.records = record + 1;
    if (onlyOurs)
        m_rows->appended();
    else
        m_rows->reset(m_layout.records);
    return m_rows->rowOf(record);
}

void DbfTable::writeRecordCount(qint64 records) {
    QByteArray header(7, '\0');
    const QDate today = QDate::currentDate();
    header[0] = static_cast<char>(today.year() % 100);
    header[1] = static_cast<char>(today.month());
    header[2] = static_cast<char>(today.day());
    qToLittleEndian<quint32>(static_cast<quint32>(records), header.data() + 3);
    m_file->writeAt(1, header);
}

qint64 DbfTable::nextAutoIncrement(int index) {
    // The next value lives in the field's descriptor (FoxPro at 19, dBASE 7 at 40).
    const DbfField& field = m_layout.fields[index];
    const bool dbase7 = m_layout.family == DbfFamily::DBase7;
    const qint64 at = field.descriptorAt + (dbase7 ? 40 : 19);
    const QByteArray stored = m_file->readAt(at, dbase7 ? 4 : 5);
    if (stored.size() < 4)
        throw TableError::damaged(m_file->path(), QStringLiteral("hlavička je zkrácená"));
    qint64 next = qFromLittleEndian<quint32>(stored.constData());
    const int step =
        !dbase7 && stored.size() == 5 && stored[4] ? static_cast<unsigned char>(stored[4]) : 1;
    if (next <= 0)
        next = 1;
    QByteArray following(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(next + step), following.data());
    m_file->writeAt(at, following);
    return next;
}
