// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/ColumnIndex.h"

#include "db/sql/CzechCollation.h"
#include "support/Amount.h"

#include <algorithm>

namespace {

// The rows of the entries whose key is wanted (entries sorted by key, then row).
template <typename Entries, typename K>
LargeVector<qint64> rowsOf(const Entries& entries, const K& wanted) {
    // Looks up row numbers by a column value in sorted vectors of key and row. key() makes the
    // key, add() appends it to the text or the number vector, finish() sorts, and rows() finds the
    // run of equal keys by binary search. Lookups are valid only after finish(), since add()
    // leaves the entries unsorted.
    const auto lower = std::lower_bound(entries.begin(), entries.end(), wanted,
                                        [](const auto& e, const K& k) { return e.first < k; });
    LargeVector<qint64> rows;
    for (auto it = lower; it != entries.end() && it->first == wanted; ++it)
        rows.push_back(it->second);
    return rows;
}

} // namespace

bool ColumnIndex::serves(FieldType type) {
    return type == FieldType::String || isNumeric(type);
}

std::optional<ColumnIndex::Key> ColumnIndex::key(FieldType type, const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    // Only first-level weights count, so Novak and Novák share a key and a lookup for either
    // returns the rows of both.
    if (type == FieldType::String)
        return Key{0, CzechCollation::primaryKey(value.toString())};
    if (value.metaType() == QMetaType::fromType<Amount>())
        return Key{value.value<Amount>().toDouble() + 0.0, {}};
    bool ok = false;
    const double number = value.toDouble(&ok) + 0.0; // -0.0 and 0.0 are one number
    return ok ? std::optional<Key>(Key{number, {}}) : std::nullopt;
}

void ColumnIndex::add(const Key& key, qint64 rowid) {
    if (m_text)
        m_texts.emplace_back(key.text, rowid);
    else
        m_numbers.emplace_back(key.number, rowid);
}

void ColumnIndex::finish() {
    // Pairs compare by key and then by row, which is what puts the rows of one key in ascending
    // order.
    std::sort(m_numbers.begin(), m_numbers.end());
    std::sort(m_texts.begin(), m_texts.end());
}

LargeVector<qint64> ColumnIndex::rows(const Key& key) const {
    return m_text ? rowsOf(m_texts, key.text) : rowsOf(m_numbers, key.number);
}
