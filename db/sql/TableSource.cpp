// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/TableSource.h"

#include "db/RollbackJournal.h"
#include "db/TableWriteLock.h"
#include "db/sql/SqlTokenizer.h"
#include "db/sql/SqlValue.h"
#include "support/Error.h"

#include <QFileInfo>
#include <QScopeGuard>

// Merges a table file with the waiting changes of one transaction. Reads ask the waiting changes
// first and fall back to the reader; changes go to memory and drop the cached indexes and orders.
// Rowids up to the reader's record count are file rows and those above it appended rows, so a
// refresh that moves the count shifts the appended ones. A write runs beginWrite(), the changes,
// commit(), then finishWrite() or rollback(), which let go of the lock that commit() leaves held.
TableSource::TableSource(QString path, QString tableName)
    : m_path(std::move(path)), m_tableName(std::move(tableName)),
      m_reader(openTableFile(m_path, false)) {}

TableSource::~TableSource() = default;

QString TableSource::schema() const {
    if (fields().isEmpty())
        throw Error(
            QStringLiteral("Tabulka %1 nemá žádná pole.").arg(QFileInfo(m_path).fileName()));
    QStringList columns;
    QStringList taken;
    for (const FieldDef& field : fields()) {
        // A broken header may repeat a name; SQL needs them apart.
        QString name = field.name.isEmpty() ? QStringLiteral("POLE") : field.name;
        // Numbers start at 2: three fields named A become A, A_2 and A_3. Case is ignored because
        // SQL column names ignore it.
        for (int n = 2; taken.contains(name, Qt::CaseInsensitive); ++n)
            name = field.name + QLatin1Char('_') + QString::number(n);
        taken.append(name);
        QString column = quoteSqlName(name) + QLatin1Char(' ') + SqlValue::declaredType(field);
        if (field.type == FieldType::String || field.type == FieldType::Memo)
            column += QLatin1String(" COLLATE czech");
        columns.append(column);
    }
    return QStringLiteral("CREATE TABLE x(%1)").arg(columns.join(QLatin1String(", ")));
}

qint64 TableSource::lastRowid() const {
    return m_reader->recordCount() + static_cast<qint64>(m_pending.appended().size());
}

qint64 TableSource::estimatedRows() const {
    return m_reader->estimatedRecordCount() + static_cast<qint64>(m_pending.appended().size());
}

const TableChanges::Record* TableSource::changeOf(qint64 rowid) const {
    return m_pending.changed().empty() ? nullptr : m_pending.find(rowid - 1);
}

// The rowid must lie between 1 and lastRowid(). With 10 file rows, rowid 12 is the appended record
// at index 1.
bool TableSource::exists(qint64 rowid) const {
    const qint64 base = m_reader->recordCount();
    if (rowid > base)
        return !m_pending.appended().at(static_cast<size_t>(rowid - base - 1)).deleted;
    const TableChanges::Record* change = changeOf(rowid);
    return !change || !change->deleted;
}

QVariant TableSource::value(qint64 rowid, int field) const {
    const qint64 base = m_reader->recordCount();
    const TableChanges::Record* change =
        rowid > base ? &m_pending.appended().at(static_cast<size_t>(rowid - base - 1))
                     : changeOf(rowid);
    if (change) {
        if (change->deleted)
            return QVariant();
        // A change holds only the fields that were set. One left out comes from the file for a
        // file row and is null for an appended row.
        if (const ChangedValue* v = m_pending.value(*change, field))
            return m_pending.toVariant(*v, fields().at(field).type);
        if (rowid > base)
            return QVariant();
    }
    return m_reader->value(rowid - 1, field);
}

TypedValue TableSource::typedValue(qint64 rowid, int field, std::string& buffer) const {
    if (rowid > m_reader->recordCount())
        return {};
    // A change to another field of the row does not matter here: the file still holds this one's
    // value.
    if (const TableChanges::Record* change = changeOf(rowid);
        change && (change->deleted || m_pending.value(*change, field)))
        return {};
    return m_reader->typedValue(rowid - 1, field, buffer);
}

QByteArrayView TableSource::valueBytes(qint64 rowid, int field) const {
    if (rowid > m_reader->recordCount())
        return {};
    if (const TableChanges::Record* change = changeOf(rowid);
        change && (change->deleted || m_pending.value(*change, field)))
        return {};
    return m_reader->valueBytes(rowid - 1, field);
}

std::shared_ptr<const RowOrder::Ordered>
TableSource::orderedRows(const std::vector<RowOrder::Term>& terms,
                         const std::vector<int>& numberFields) {
    // The number fields are part of the key, so the same sort with other number fields is kept
    // apart; fields 2 and 5 add "2,5," after the semicolon.
    QByteArray plan = RowOrder::encode(terms) + ';';
    for (const int field : numberFields)
        plan += QByteArray::number(field) + ',';
    // If a sort throws, its entry stays null and the next call builds it. Callers share the
    // result, so it can outlive dropIndexes().
    auto& kept = m_orders[plan];
    if (!kept) {
        willReadAll();
        RowOrder::RowIds rowids;
        rowids.reserve(static_cast<size_t>(lastRowid()));
        for (qint64 rowid = 1; rowid <= lastRowid(); ++rowid) {
            if (exists(rowid))
                rowids.push_back(rowid);
        }
        kept = std::make_shared<const RowOrder::Ordered>(
            RowOrder::sort(*this, terms, std::move(rowids), numberFields));
    }
    return kept;
}

void TableSource::refreshWhenIdle() {
    // A refresh may change the record count, from which appended rowids are reckoned, so it waits
    // until no change or savepoint is left.
    if (!hasChanges() && m_savepoints.empty()) {
        m_reader->refresh();
        dropIndexes(); // other programs may have changed any value
    }
}

void TableSource::dropIndexes() {
    // Clearing the lookup counts too makes the next lookup of a field scan again, so updates
    // alternating with single lookups do not rebuild an index each time.
    ++m_valuesChanged;
    m_indexes.clear();
    m_lookups.clear();
    m_orders.clear();
}

std::optional<RowOrder::RowIds> TableSource::lookup(int field, const ColumnIndex::Key& key) {
    auto it = m_indexes.find(field);
    if (it == m_indexes.end()) {
        if (++m_lookups[field] < 2)
            return std::nullopt;
        const FieldType type = fields().at(field).type;
        ColumnIndex index(type);
        for (qint64 rowid = 1; rowid <= lastRowid(); ++rowid) {
            if (!exists(rowid))
                continue;
            if (const auto k = ColumnIndex::key(type, value(rowid, field)))
                index.add(*k, rowid);
        }
        index.finish();
        it = m_indexes.emplace(field, std::move(index)).first;
    }
    return it->second.rows(key);
}

void TableSource::update(qint64 rowid) {
    dropIndexes();
    const qint64 base = m_reader->recordCount();
    if (rowid > base)
        m_pending.updateAppended(rowid - base - 1);
    else
        m_pending.update(rowid - 1);
}

qint64 TableSource::insert() {
    dropIndexes();
    m_pending.insert();
    return lastRowid();
}

void TableSource::remove(qint64 rowid) {
    dropIndexes();
    const qint64 base = m_reader->recordCount();
    if (rowid > base)
        m_pending.removeAppended(rowid - base - 1);
    else
        m_pending.remove(rowid - 1);
}

void TableSource::savepoint(int level) {
    m_savepoints.emplace_back(level, m_pending);
}

void TableSource::release(int level) {
    while (!m_savepoints.empty() && m_savepoints.back().first >= level)
        m_savepoints.pop_back();
}

void TableSource::rollbackTo(int level) {
    dropIndexes();
    // Inner savepoints go, but the one at this level stays, so it can be rolled back to again;
    // release() removes that one too.
    while (!m_savepoints.empty() && m_savepoints.back().first > level)
        m_savepoints.pop_back();
    if (!m_savepoints.empty() && m_savepoints.back().first == level)
        m_pending = m_savepoints.back().second;
}

void TableSource::dropChanges() {
    dropIndexes();
    m_pending = Pending();
    m_savepoints.clear();
}

void TableSource::beginWrite() {
    if (m_lock)
        return;
    // The lock comes first: under it no other writer is at work, so a journal found is a leftover.
    // The refresh comes last, since undoing that journal may alter the file.
    m_lock = std::make_unique<TableWriteLock>(m_path);
    try {
        // A writer that died since the file was opened left its journal.
        RollbackJournal::rollBackLeftover(m_path);
        m_reader->refresh();
    } catch (...) {
        // Otherwise a failed start would keep the lock, and the next call would return at once
        // with a stale reader.
        m_lock.reset();
        throw;
    }
    dropIndexes();
}

void TableSource::commit() {
    m_savepoints.clear();
    if (!hasChanges())
        return;
    beginWrite(); // xBegin came first; this is for a caller without it
    try {
        const std::unique_ptr<TableFile> writer = openTableFile(m_path, true);
        m_journal = writer->writeChanges(m_pending, *m_lock);
    } catch (...) {
        // The waiting changes are lost on failure too; the lock stays until rollback() or
        // finishWrite().
        dropChanges();
        m_reader->refresh();
        throw;
    }
    dropChanges();
    m_reader->refresh();
}

void TableSource::finishWrite() {
    // Runs even when the journal's commit throws, and lets the journal go before the lock.
    const auto release = qScopeGuard([this] {
        m_journal.reset();
        m_lock.reset();
    });
    if (m_journal)
        m_journal->commit();
}

void TableSource::rollback() {
    dropChanges();
    // Set up before the journal is rolled back, so the lock is held until the file is restored and
    // read anew, and is let go even when that throws.
    const auto release = qScopeGuard([this] {
        m_journal.reset();
        m_lock.reset();
    });
    if (m_journal) {
        m_journal->rollBack();
        m_reader->refresh();
    }
}
