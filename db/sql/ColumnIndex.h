// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TableFile.h"
#include "support/LargePages.h"

#include <QByteArray>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

/// Rows of one column by value, so that a join looks up the matching rows of the inner
/// table instead of scanning it for every outer row. Keys are coarse: a lookup gives every
/// row whose value may equal the wanted one, and SQLite checks each of them itself.
/// Numbers are keyed by their value, text by its Czech first-level weights.
class ColumnIndex {
public:
    /// A value's key; a number or a text key, as the column holds.
    struct Key {
        double number = 0;
        QByteArray text;
    };

    /// True for the field types the index serves: numbers and text.
    static bool serves(FieldType type);
    /// The key of a value of a column of that type; nothing for NULL.
    static std::optional<Key> key(FieldType type, const QVariant& value);

    explicit ColumnIndex(FieldType type) : m_text(type == FieldType::String) {}
    /// Files a row under its key.
    void add(const Key& key, qint64 rowid);
    /// Sorts what was added; call once before the lookups.
    void finish();
    /// The rows filed under the key, in row order.
    LargeVector<qint64> rows(const Key& key) const;

private:
    bool m_text;
    std::vector<std::pair<double, qint64>> m_numbers;
    std::vector<std::pair<QByteArray, qint64>> m_texts;
};
