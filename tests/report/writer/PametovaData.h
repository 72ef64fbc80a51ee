// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/Dataset.h"

#include <functional>

/// A dataset held in memory for the writer's tests: any field types, any values, and an
/// optional fault raised when a given row is read.
class PametovaData : public Dataset {
public:
    PametovaData(QList<DatasetField> fields, QList<QList<QVariant>> rows)
        : m_rows(std::move(rows)) {
        setFields(std::move(fields));
    }
    /// Rows from a generator (long results without building the values twice).
    PametovaData(QList<DatasetField> fields, qint64 count,
                 std::function<QVariant(qint64 row, int field)> value)
        : m_count(count), m_value(std::move(value)) {
        setFields(std::move(fields));
    }

    /// Reading this row raises an error.
    void failAt(qint64 row) { m_failRow = row; }

    qint64 recordCount() override { return m_value ? m_count : m_rows.size(); }
    qint64 loadedCount() const override { return m_value ? m_count : m_rows.size(); }
    bool canLoadMore() const override { return false; }
    qint64 loadMore(qint64) override { return loadedCount(); }
    QVariant value(qint64 row, int field) override;
    bool isReadOnly() const override { return true; }
    using Dataset::value;

private:
    QList<QList<QVariant>> m_rows;
    qint64 m_count = 0;
    std::function<QVariant(qint64, int)> m_value;
    qint64 m_failRow = -1;
};

/// A field of a type with a display width.
DatasetField pole(const char* name, FieldType type, int width);
