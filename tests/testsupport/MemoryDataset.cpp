// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testsupport/MemoryDataset.h"

#include "support/Error.h"

// Serves rows from a list or from a generator function, with m_loaded marking how many of them
// count as loaded. With a page size, a list starts at one page at most (25 rows in pages of 10
// start at 10) and loadMore moves the mark on. Editing changes the list itself and marks the whole
// of it as loaded.
MemoryDataset::MemoryDataset(QList<DatasetField> fields, QList<QList<QVariant>> rows,
                             qint64 pageSize)
    : m_rows(std::move(rows)), m_pageSize(pageSize),
      m_loaded(pageSize > 0 ? std::min<qint64>(pageSize, m_rows.size()) : m_rows.size()) {
    setFields(std::move(fields));
    first();
}

// m_rows stays empty here; all count rows are loaded from the start, so canLoadMore() is false.
MemoryDataset::MemoryDataset(QList<DatasetField> fields, qint64 count,
                             std::function<QVariant(qint64 row, int field)> value)
    : m_loaded(count), m_count(count), m_generator(std::move(value)) {
    setFields(std::move(fields));
    first();
}

QList<DatasetField> MemoryDataset::sampleFields() {
    return {{QStringLiteral("A"), FieldType::String, 6},
            {QStringLiteral("B"), FieldType::Integer, 5},
            {QStringLiteral("C"), FieldType::String, 6}};
}

QList<QList<QVariant>> MemoryDataset::sampleRows(int count) {
    QList<QList<QVariant>> rows;
    for (int r = 0; r < count; ++r)
        rows.append({QStringLiteral("a%1").arg(r), qint64(r), QStringLiteral("c%1").arg(r)});
    return rows;
}

qint64 MemoryDataset::recordCount() {
    return recordCountOfRows();
}

qint64 MemoryDataset::loadMore(qint64 count) {
    const qint64 first = m_loaded;
    // Loads at least a page but not past the end: with 25 rows, pages of 10 and 10 loaded,
    // loadMore(5) gives 20, the next call 25.
    m_loaded = std::min<qint64>(recordCountOfRows(), m_loaded + std::max(count, m_pageSize));
    Q_EMIT rowsLoaded(first, m_loaded);
    return m_loaded;
}

QVariant MemoryDataset::value(qint64 row, int field) {
    // The default of -1 matches no real row.
    if (row == m_failRow)
        throw Error(QStringLiteral("Chyba čtení věty %1").arg(row + 1));
    return m_generator ? m_generator(row, field) : m_rows.at(row).at(field);
}

void MemoryDataset::writeRecord(qint64 row, const QList<QVariant>& values) {
    m_rows[row] = values;
}

qint64 MemoryDataset::appendRecord(const QList<QVariant>& values) {
    m_rows.append(values);
    m_loaded = m_rows.size();
    return m_rows.size() - 1;
}

void MemoryDataset::removeRecord(qint64 row) {
    m_rows.removeAt(row);
    m_loaded = m_rows.size();
}

DatasetField makeField(const char* name, FieldType type, int width) {
    DatasetField field;
    field.name = QString::fromUtf8(name);
    field.type = type;
    field.displayWidth = width;
    return field;
}
