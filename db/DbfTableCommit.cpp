// SPDX-License-Identifier: GPL-3.0-or-later
// The changes of a statement written to a dBASE table at disk speed: runs of changed
// records in large blocks, journaled first.
#include "db/DbfDecoder.h"
#include "db/DbfEncoder.h"
#include "db/DbfTable.h"
#include "db/MappedFile.h"
#include "db/MemoFile.h"
#include "db/RollbackJournal.h"
#include "db/TableChanges.h"
#include "db/TableChecks.h"
#include "db/TableWriteLock.h"
#include "db/ValueConversion.h"
#include "db/VisibleRows.h"

#include <cstring>

namespace {
/// Bytes written at once: a reader that locks records waits at most this long a write.
constexpr qint64 BlockBytes = 1 << 20;
/// Changed records at most this far apart are written (and journaled) as one span, the
/// records between them with their own bytes: fewer, larger writes.
constexpr qint64 GapBytes = 64 << 10;
/// The memo files' headers (next free block, block size) lie within this.
constexpr qint64 MemoHeadBytes = 512;

/// The end (one past) of the span of records starting at index first: records close to
/// one another, the span at most limit bytes long (but at least one record).
size_t spanEnd(const std::vector<qint64>& records, size_t first, qint64 recordLength,
               qint64 limit) {
    size_t end = first + 1;
    while (end < records.size() &&
           (records[end] - records[end - 1] - 1) * recordLength <= GapBytes &&
           (records[end] - records[first] + 1) * recordLength <= limit)
        ++end;
    return end;
}

/// The bytes a span covers.
qint64 spanBytes(const std::vector<qint64>& records, size_t first, size_t end,
                 qint64 recordLength) {
    return (records[end - 1] - records[first] + 1) * recordLength;
}
} // namespace

std::unique_ptr<RollbackJournal> DbfTable::writeChanges(const TableChanges& changes,
                                                        TableWriteLock& lock) {
    const QString& path = m_file->path();
    TableChecks::writable(path, isWritable());
    refresh(); // the file as it is now, under the lock
    std::vector<qint64> records;
    records.reserve(changes.changed().size());
    for (const TableChanges::Record& change : changes.changed()) {
        TableChecks::row(path, change.row, recordCount());
        records.push_back(m_rows->recordOf(change.row));
    }

    auto journal = std::make_unique<RollbackJournal>(path);
    const QByteArrayView file = m_file->bytes();
    journal->keepLength(0, file.size());
    journal->keepBytes(0, 0, file.first(m_layout.headerLength));
    const qint64 length = m_layout.recordLength;
    for (size_t first = 0; first < records.size();) {
        const size_t end = spanEnd(records, first, length, file.size());
        const qint64 offset = m_layout.recordOffset(records[first]);
        journal->keepBytes(0, offset, file.sliced(offset, spanBytes(records, first, end, length)));
        first = end;
    }
    const qint64 end = m_layout.recordOffset(m_layout.records);
    if (!changes.appended().empty() && end < file.size())
        journal->keepBytes(0, end, file.sliced(end)); // the end mark an append overwrites
    if (m_memo)
        journal->keepGrowingFile(m_memo->path(), MemoHeadBytes);
    m_file->checkIntact();
    journal->seal();

    try {
        writeChangedRecords(changes, records, lock);
        writeAppendedRecords(changes, lock);
        journal->syncFiles();
    } catch (const std::exception& e) {
        journal->rollBackAfter(e);
        refresh();
        throw;
    }
    refresh();
    return journal;
}

void DbfTable::writeChangedRecords(const TableChanges& changes, const std::vector<qint64>& records,
                                   TableWriteLock& lock) {
    const DbfEncoder encode = encoder();
    const qint64 length = m_layout.recordLength;
    QByteArray block;
    std::string scratch;
    const char* file = m_file->bytes().data();
    auto change = changes.changed().begin();
    for (size_t first = 0; first < records.size();) {
        const size_t end = spanEnd(records, first, length, BlockBytes);
        const qint64 offset = m_layout.recordOffset(records[first]);
        const qint64 bytes = spanBytes(records, first, end, length);
        block.resize(bytes);
        std::memcpy(block.data(), file + offset, static_cast<size_t>(bytes));
        for (size_t k = first; k < end; ++k, ++change) {
            const qint64 at = (records[k] - records[first]) * length;
            if (change->deleted)
                block[at] = '*';
            else
                encodeChange(block.data() + at, file + offset + at, changes, *change, encode,
                             scratch);
        }
        m_file->checkIntact();
        lock.exclusive(offset, bytes);
        m_file->writeAt(offset, block);
        lock.shared(offset, bytes);
        first = end;
    }
}

void DbfTable::writeAppendedRecords(const TableChanges& changes, TableWriteLock& lock) {
    qint64 count = 0;
    for (const TableChanges::Record& record : changes.appended())
        count += record.deleted ? 0 : 1;
    if (count == 0)
        return;
    const QByteArray blank = blankRecord();
    const DbfEncoder encode = encoder();
    // No one else appends while the statement's lock is held: the end is where it was read.
    const qint64 first = m_layout.records;
    qint64 at = m_layout.recordOffset(first);
    lock.exclusive(0, m_layout.headerLength); // autoincrement values and the count
    lock.exclusive(at, TableWriteLock::WriterByte - at);
    QByteArray block;
    std::string scratch;
    for (const TableChanges::Record& record : changes.appended()) {
        if (record.deleted)
            continue;
        block.append(blank);
        char* bytes = block.data() + block.size() - blank.size();
        encodeChange(bytes, nullptr, changes, record, encode, scratch);
        for (int i = 0; i < m_fields.size(); ++i) {
            const ChangedValue* v = changes.value(record, i);
            if (m_fields[i].type == FieldType::AutoInc &&
                (!v || v->kind == ChangedValue::Kind::Null))
                encode.encode(bytes, layoutIndex(i), nextAutoIncrement(layoutIndex(i)));
        }
        if (block.size() >= BlockBytes) {
            m_file->writeAt(at, block);
            at += block.size();
            block.clear();
        }
    }
    block.append('\x1A');
    m_file->writeAt(at, block);
    writeRecordCount(first + count);
    lock.shared(0, TableWriteLock::WriterByte);
}

void DbfTable::encodeChange(char* record, const char* before, const TableChanges& changes,
                            const TableChanges::Record& change, const DbfEncoder& encoder,
                            std::string& scratch) const {
    // Memo values go last: a value that does not fit then fails before any memo is stored.
    for (const bool memoPass : {false, true}) {
        for (const ChangedValue& v : changes.values(change)) {
            const FieldType type = m_fields[v.field].type;
            if ((type == FieldType::Memo || type == FieldType::Blob) != memoPass)
                continue;
            // A field given the value it has keeps its bytes exactly as another program
            // wrote them.
            if (before && holds(before, v, changes, scratch))
                continue;
            encoder.encode(record, layoutIndex(v.field), changes, v);
        }
    }
}

bool DbfTable::holds(const char* record, const ChangedValue& value, const TableChanges& changes,
                     std::string& scratch) const {
    const TypedValue old = m_decoder->typedValue(record, layoutIndex(value.field), scratch);
    switch (value.kind) {
    case ChangedValue::Kind::Null:
        if (old.kind != TypedValue::Kind::Other)
            return old.kind == TypedValue::Kind::Null;
        break;
    case ChangedValue::Kind::Integer:
        if (old.kind != TypedValue::Kind::Other)
            return old.kind == TypedValue::Kind::Integer && old.integer == value.integer;
        break;
    case ChangedValue::Kind::Real:
        if (old.kind != TypedValue::Kind::Other)
            return old.kind == TypedValue::Kind::Real && old.real == value.real;
        break;
    case ChangedValue::Kind::Text:
        if (old.kind != TypedValue::Kind::Other)
            return old.kind == TypedValue::Kind::Text && old.text == changes.bytes(value);
        break;
    default:
        break;
    }
    const FieldType type = m_fields[value.field].type;
    return m_decoder->value(record, layoutIndex(value.field)) == changes.toVariant(value, type);
}
