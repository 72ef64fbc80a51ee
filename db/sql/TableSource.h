// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TableChanges.h"
#include "db/TableFile.h"
#include "db/sql/ColumnIndex.h"
#include "db/sql/RowOrder.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>
#include <vector>

/// One table file behind a virtual table: reads come from the file, changes of a
/// transaction wait in memory and reach the file only when it commits, so that a statement
/// that fails changes nothing. A statement that writes holds the table's write lock from
/// its first read to its end, and the file is written all or nothing (rollback journal),
/// the journal removed only when every table of the transaction is written. Rowids are rows + 1;
/// rows appended in the transaction follow the file's rows.
class RollbackJournal;
class TableWriteLock;

class TableSource {
public:
    /// Opens the file for reading; raises Error when it cannot be read.
    TableSource(QString path, QString tableName);
    ~TableSource();

    const QString& tableName() const { return m_tableName; }
    const QString& path() const { return m_path; }
    const QList<FieldDef>& fields() const { return m_reader->fields(); }
    /// CREATE TABLE text declaring the columns (declared types, Czech collation on text).
    QString schema() const;

    /// The highest rowid the transaction sees (deleted ones included).
    qint64 lastRowid() const;
    /// About the rows there are, without a pass over the file; for a plan's cost.
    qint64 estimatedRows() const;
    /// Says that every row is about to be read in order (TableFile::willReadAll).
    void willReadAll() const { m_reader->willReadAll(); }
    /// A pass over the file's rows in order (TableFile::passOverRows) while the transaction
    /// has changed nothing; nothing otherwise, or when the format has no such pass. Its row
    /// r is rowid r + 1, and while hasChanges() stays false its values are the transaction's.
    std::unique_ptr<TableFile::RowPass> passOverRows(TableFile::PassOptions options) const {
        return hasChanges() ? nullptr : m_reader->passOverRows(std::move(options));
    }
    /// False for a rowid deleted in the transaction.
    bool exists(qint64 rowid) const;
    /// A value as the transaction sees it.
    QVariant value(qint64 rowid, int field) const;
    /// A value as TypedValue (TableFile::typedValue) for file rows the transaction has not
    /// changed; Other otherwise (value() then gives it).
    TypedValue typedValue(qint64 rowid, int field, std::string& buffer) const;
    /// The record bytes that decide a value (TableFile::valueBytes), for file rows the
    /// transaction has not changed; a null view otherwise.
    QByteArrayView valueBytes(qint64 rowid, int field) const;
    /// Starts loading a file row's record (TableFile::prefetch).
    void prefetch(qint64 rowid) const {
        if (rowid <= m_reader->recordCount())
            m_reader->prefetch(rowid - 1);
    }
    /// Raises Error when reads through valueBytes met a file cut short under us.
    void checkIntact() const { m_reader->checkIntact(); }
    /// Every row sorted by the terms with the values of numberFields (RowOrder::sort), kept
    /// until the rows change or the file is read anew.
    std::shared_ptr<const RowOrder::Ordered> orderedRows(const std::vector<RowOrder::Term>& terms,
                                                         const std::vector<int>& numberFields);
    /// Counts the times values may have changed (ours or other programs'): what was read
    /// before a change is stale after it.
    quint64 valuesChanged() const { return m_valuesChanged; }
    /// Takes in changes other programs made, when no change of ours is waiting.
    void refreshWhenIdle();

    /// The rows that may hold the key in the field, or nullptr when the field is not
    /// indexed yet: the first lookup of a field after a change scans, the second builds
    /// the index (a single lookup never pays for an index, a join's repeated ones do).
    std::optional<RowOrder::RowIds> lookup(int field, const ColumnIndex::Key& key);

    // Changes of the transaction: the values of a record go into changes() (begin(), then
    // its add* for each field set), then update() or insert() takes them.
    TableChanges& changes() { return m_pending; }
    void update(qint64 rowid);
    qint64 insert();
    void remove(qint64 rowid);

    // The transaction.
    /// A statement that writes begins: takes the table's write lock (waiting up to the
    /// wait limit) and reads the file anew under it. Raises TableError::locked.
    void beginWrite();
    void savepoint(int level);
    void release(int level);
    void rollbackTo(int level);
    /// The first phase of the commit: writes the waiting changes to the file, journaled;
    /// a failure leaves the file as it was.
    void commit();
    /// The second phase: the journal goes, the lock is let go.
    void finishWrite();
    /// Drops the waiting changes and puts back what commit() wrote; lets go of the lock.
    void rollback();
    bool hasChanges() const { return !m_pending.isEmpty(); }

private:
    using Pending = TableChanges;
    /// The change of a file row, or nullptr.
    const TableChanges::Record* changeOf(qint64 rowid) const;
    /// Forgets the indexes and orders (the rows changed).
    void dropIndexes();
    void dropChanges();

    QString m_path;
    QString m_tableName;
    std::unique_ptr<TableFile> m_reader;
    std::unique_ptr<TableWriteLock> m_lock;
    std::unique_ptr<RollbackJournal> m_journal; ///< written, not yet committed
    Pending m_pending;
    std::vector<std::pair<int, Pending>> m_savepoints;
    std::map<int, ColumnIndex> m_indexes;
    std::map<int, int> m_lookups; ///< lookups of each field since the last change
    std::map<QByteArray, std::shared_ptr<const RowOrder::Ordered>> m_orders; ///< by plan
    quint64 m_valuesChanged = 0;
};
