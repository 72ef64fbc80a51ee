// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/DbfLayout.h"
#include "db/TableChanges.h"
#include "db/TableFile.h"

#include <QStringList>

#include <memory>
#include <vector>

class DbfDecoder;
class DbfEncoder;
class MappedFile;
class MemoFile;
class VisibleRows;

/// A dBASE table (dBASE III to 7, FoxPro, Visual FoxPro) read straight from the mapped
/// file: opening reads the header only, a row's record is found in constant time (plus a
/// search among deleted records), values are decoded when asked for. Writes go to the file
/// in place, one whole record at a time under an fcntl lock.
class DbfTable : public TableFile {
public:
    /// Opens the table; raises Error naming the file and the fault when it cannot be read.
    DbfTable(const QString& path, bool writable);
    ~DbfTable() override;

    /// Makes a new empty table. Plain types (text, numbers, logical, date, memo) give a
    /// dBASE III table (with a .dbt when it has memos); currency, date-time, autoincrement or
    /// blobs give a Visual FoxPro table (with a .fpt). The code page is marked in the header
    /// (or in a .cpg sidecar for pages without a mark). Raises Error on failure.
    static void create(const QString& path, const QList<FieldDef>& fields, CodePage codePage);

    QString fileName() const override;
    QString formatName() const override;
    CodePage codePage() const override;
    void setCodePage(CodePage page) override;
    const QList<FieldDef>& fields() const override;
    qint64 recordCount() const override;
    qint64 estimatedRecordCount() const override { return m_layout.records; }
    void willReadAll() const override;
    std::unique_ptr<RowPass> passOverRows(PassOptions options) const override;
    QVariant value(qint64 row, int field) const override;
    std::optional<Amount> amount(qint64 row, int field) const override;
    QByteArrayView valueBytes(qint64 row, int field) const override;
    TypedValue typedValue(qint64 row, int field, std::string& buffer) const override;
    void checkIntact() const override;
    void prefetch(qint64 row) const override;
    bool isWritable() const override;
    void updateRecord(qint64 row, const QList<QVariant>& values) override;
    qint64 appendRecord(const QList<QVariant>& values) override;
    void deleteRecord(qint64 row) override;
    void refresh() override;
    /// Writes the changed records in large blocks (each block locked only while it is
    /// written), journaling only the records, the header and the memo file's head.
    std::unique_ptr<RollbackJournal> writeChanges(const TableChanges& changes,
                                                  TableWriteLock& lock) override;
    QStringList problems() const override;
    std::unique_ptr<RecordLock> lockRecord(qint64 row) override;

    /// The header as read (version, lengths, every field with its offset).
    const DbfLayout& layout() const { return m_layout; }
    /// The version byte of the header.
    unsigned char version() const { return m_layout.version; }
    /// The bytes of the record shown as row (deletion flag first).
    QByteArrayView recordBytes(qint64 row) const;

private:
    /// Opens the table once recovery (a rollback journal played back) gave its note.
    DbfTable(const QString& path, bool writable, const QString& recoveryNote);
    void openMemo();
    void decodeNames();
    const char* record(qint64 row) const;
    int layoutIndex(int field) const { return m_visible[field]; }
    QByteArray encodeRecord(QByteArray record, const QList<QVariant>& values, qint64 row) const;
    /// Writes the values into a record's bytes; fields of row whose value is the same keep
    /// their bytes.
    void encodeInto(char* record, const QList<QVariant>& values, qint64 row,
                    const DbfEncoder& encoder) const;
    DbfEncoder encoder() const;
    QByteArray blankRecord() const;
    void writeChangedRecords(const TableChanges& changes, const std::vector<qint64>& records,
                             TableWriteLock& lock);
    void writeAppendedRecords(const TableChanges& changes, TableWriteLock& lock);
    /// Writes a change's values into a record's bytes; with the record's bytes before,
    /// a field given the value it holds keeps its bytes.
    void encodeChange(char* record, const char* before, const TableChanges& changes,
                      const TableChanges::Record& change, const DbfEncoder& encoder,
                      std::string& scratch) const;
    /// Whether a field of the record holds the value already.
    bool holds(const char* record, const ChangedValue& value, const TableChanges& changes,
               std::string& scratch) const;
    quint32 storeMemo(QByteArrayView bytes, bool text);
    qint64 nextAutoIncrement(int layoutIndex);
    /// Writes the record count and today's date into the header.
    void writeRecordCount(qint64 records);
    void report(const QString& problem) const;

    std::unique_ptr<MappedFile> m_file;
    std::unique_ptr<MemoFile> m_memo;
    DbfLayout m_layout;
    QList<FieldDef> m_fields;
    QList<int> m_visible; ///< layout index of each shown field
    std::unique_ptr<DbfDecoder> m_decoder;
    std::unique_ptr<VisibleRows> m_rows;
    mutable QStringList m_problems;
    qint64 m_editedRecord = -1;        ///< the record under lockRecord's lock, -1 for none
    mutable bool m_scanMapped = false; ///< the deletion marks are read through the mapping
};
