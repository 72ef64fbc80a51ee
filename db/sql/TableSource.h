// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TableFile.h"
#include "db/sql/ColumnIndex.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>
#include <vector>

/// One table file behind a virtual table: reads come from the file, changes of a
/// transaction wait in memory and reach the file only when it commits, so that a statement
/// that fails changes nothing. Rowids are rows + 1; rows appended in the transaction follow
/// the file's rows.
class TableSource {
public:
    /// Opens the file for reading; raises Error when it cannot be read.
    TableSource(QString path, QString tableName);

    const QString& tableName() const { return m_tableName; }
    const QString& path() const { return m_path; }
    const QList<FieldDef>& fields() const { return m_reader->fields(); }
    /// CREATE TABLE text declaring the columns (declared types, Czech collation on text).
    QString schema() const;

    /// The highest rowid the transaction sees (deleted ones included).
    qint64 lastRowid() const;
    /// False for a rowid deleted in the transaction.
    bool exists(qint64 rowid) const;
    /// A value as the transaction sees it.
    QVariant value(qint64 rowid, int field) const;
    /// Takes in changes other programs made, when no change of ours is waiting.
    void refreshWhenIdle();

    /// The rows that may hold the key in the field, or nullptr when the field is not
    /// indexed yet: the first lookup of a field after a change scans, the second builds
    /// the index (a single lookup never pays for an index, a join's repeated ones do).
    std::optional<std::vector<qint64>> lookup(int field, const ColumnIndex::Key& key);

    // Changes of the transaction.
    void update(qint64 rowid, QList<QVariant> values);
    qint64 insert(QList<QVariant> values);
    void remove(qint64 rowid);

    // The transaction.
    void savepoint(int level);
    void release(int level);
    void rollbackTo(int level);
    /// Writes the waiting changes to the file (undoing its own writes if one fails).
    void commit();
    /// Drops the waiting changes.
    void rollback();
    bool hasChanges() const { return !m_pending.changed.empty() || !m_pending.appended.empty(); }

private:
    using Record = std::optional<QList<QVariant>>; // nothing: deleted
    struct Pending {
        std::map<qint64, Record> changed; ///< file rows
        std::vector<Record> appended;
    };
    void writeChanges(TableFile& writer);
    /// Forgets the indexes (the rows changed).
    void dropIndexes();

    QString m_path;
    QString m_tableName;
    std::unique_ptr<TableFile> m_reader;
    Pending m_pending;
    std::vector<std::pair<int, Pending>> m_savepoints;
    std::map<int, ColumnIndex> m_indexes;
    std::map<int, int> m_lookups; ///< lookups of each field since the last change
};
