// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/Dataset.h"

/// A dataset held in memory for the grid tests: a table (editable) or, with a page size,
/// a read-only query result that loads its rows in pages.
class MemoryDataset : public Dataset {
public:
    MemoryDataset(QList<DatasetField> fields, QList<QList<QVariant>> rows, qint64 pageSize = 0);

    /// Rows for a grid test: column "A" (text), "B" (integer), "C" (text); row r holds
    /// "a<r>", r, "c<r>".
    static QList<QList<QVariant>> sampleRows(int count);
    static QList<DatasetField> sampleFields();

    const QList<QList<QVariant>>& rows() const { return m_rows; }

    qint64 recordCount() override;
    qint64 loadedCount() const override { return m_loaded; }
    bool canLoadMore() const override { return m_loaded < m_rows.size(); }
    qint64 loadMore(qint64 count) override;
    QVariant value(qint64 row, int field) override;
    bool isReadOnly() const override { return m_pageSize > 0; }

protected:
    void writeRecord(qint64 row, const QList<QVariant>& values) override;
    qint64 appendRecord(const QList<QVariant>& values) override;
    void removeRecord(qint64 row) override;

private:
    QList<QList<QVariant>> m_rows;
    qint64 m_pageSize;
    qint64 m_loaded;
};
