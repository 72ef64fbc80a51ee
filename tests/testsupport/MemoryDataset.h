// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/Dataset.h"

#include <functional>

/// A dataset held in memory for tests: a table (editable) or, with a page size, a read-only
/// query result that loads its rows in pages; or a long read-only result whose values come
/// from a generator. Reading a chosen row can be made to fail.
class MemoryDataset : public Dataset {
public:
    MemoryDataset(QList<DatasetField> fields, QList<QList<QVariant>> rows, qint64 pageSize = 0);
    /// count rows whose values come from the generator (long results without building the
    /// values twice); read-only.
    MemoryDataset(QList<DatasetField> fields, qint64 count,
                  std::function<QVariant(qint64 row, int field)> value);

    /// Rows for a grid test: column "A" (text), "B" (integer), "C" (text); row r holds
    /// "a<r>", r, "c<r>".
    static QList<QList<QVariant>> sampleRows(int count);
    static QList<DatasetField> sampleFields();

    /// Reading this row raises an error.
    void failAt(qint64 row) { m_failRow = row; }

    const QList<QList<QVariant>>& rows() const { return m_rows; }

    qint64 recordCount() override;
    qint64 loadedCount() const override { return m_loaded; }
    bool canLoadMore() const override { return m_loaded < recordCountOfRows(); }
    qint64 loadMore(qint64 count) override;
    QVariant value(qint64 row, int field) override;
    bool isReadOnly() const override { return m_pageSize > 0 || m_generator; }
    using Dataset::value;

protected:
    void writeRecord(qint64 row, const QList<QVariant>& values) override;
    qint64 appendRecord(const QList<QVariant>& values) override;
    void removeRecord(qint64 row) override;

private:
    qint64 recordCountOfRows() const { return m_generator ? m_count : m_rows.size(); }

    QList<QList<QVariant>> m_rows;
    qint64 m_pageSize = 0;
    qint64 m_loaded = 0;
    qint64 m_count = 0;
    std::function<QVariant(qint64, int)> m_generator;
    qint64 m_failRow = -1;
};

/// A field of a type with a display width.
DatasetField makeField(const char* name, FieldType type, int width);
