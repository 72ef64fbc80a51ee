// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/RowOrder.h"

#include "db/sql/CzechCollation.h"
#include "db/sql/SqlValue.h"
#include "db/sql/TableSource.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace RowOrder {

namespace {

/// Distinct byte strings of one field, numbered as first seen (open addressing; the keys
/// are views into the table's mapping, valid while the sort runs).
class ByteDictionary {
public:
    explicit ByteDictionary(size_t expected) {
        size_t capacity = 1024;
        while (capacity < expected * 2)
            capacity *= 2;
        m_slots.assign(capacity, Empty);
    }
    /// The number of the bytes; added is set when they are new.
    quint32 idOf(QByteArrayView bytes, bool& added) {
        if (m_keys.size() * 2 >= m_slots.size())
            grow();
        size_t at = hash(bytes) & (m_slots.size() - 1);
        while (m_slots[at] != Empty) {
            const QByteArrayView key = m_keys[m_slots[at]];
            if (key.size() == bytes.size() &&
                std::memcmp(key.data(), bytes.data(), static_cast<size_t>(bytes.size())) == 0) {
                added = false;
                return m_slots[at];
            }
            at = (at + 1) & (m_slots.size() - 1);
        }
        m_slots[at] = static_cast<quint32>(m_keys.size());
        m_keys.push_back(bytes);
        added = true;
        return m_slots[at];
    }

private:
    static constexpr quint32 Empty = 0xFFFFFFFF;
    static size_t hash(QByteArrayView bytes) {
        quint64 h = 0x9E3779B97F4A7C15ull ^ static_cast<quint64>(bytes.size());
        const char* p = bytes.data();
        qsizetype left = bytes.size();
        for (; left >= 8; left -= 8, p += 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            h = (h ^ word) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        quint64 tail = 0;
        std::memcpy(&tail, p, static_cast<size_t>(left));
        h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
    void grow() {
        std::vector<quint32> old(m_slots.size() * 2, Empty);
        old.swap(m_slots);
        for (quint32 id = 0; id < m_keys.size(); ++id) {
            size_t at = hash(m_keys[id]) & (m_slots.size() - 1);
            while (m_slots[at] != Empty)
                at = (at + 1) & (m_slots.size() - 1);
            m_slots[at] = id;
        }
    }
    std::vector<quint32> m_slots;
    std::vector<QByteArrayView> m_keys;
};

/// A distinct value as SQL orders it: by storage class (NULL, number, text, blob), numbers
/// by value, text by its collation's key, blobs by their bytes.
struct SortValue {
    int rank = 0; ///< 0 NULL, 1 number, 2 text, 3 blob
    bool isInteger = false;
    qint64 integer = 0;
    long double real = 0;
    QByteArray key;
};

SortValue sortValue(const QVariant& value, bool czech) {
    const SqlValue::Stored s = SqlValue::stored(value);
    SortValue v;
    switch (s.kind) {
    case SqlValue::Stored::Kind::Null:
        break;
    case SqlValue::Stored::Kind::Integer:
        v.rank = 1;
        v.isInteger = true;
        v.integer = s.integer;
        v.real = static_cast<long double>(s.integer);
        break;
    case SqlValue::Stored::Kind::Real:
        v.rank = 1;
        v.real = s.real;
        break;
    case SqlValue::Stored::Kind::Text:
        v.rank = 2;
        v.key = czech ? CzechCollation::sortKey(s.bytes) : s.bytes;
        break;
    case SqlValue::Stored::Kind::Blob:
        v.rank = 3;
        v.key = s.bytes;
        break;
    }
    return v;
}

int compare(const SortValue& a, const SortValue& b) {
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    if (a.rank == 1) {
        if (a.isInteger && b.isInteger)
            return a.integer < b.integer ? -1 : a.integer > b.integer ? 1 : 0;
        return a.real < b.real ? -1 : a.real > b.real ? 1 : 0;
    }
    return a.key < b.key ? -1 : b.key < a.key ? 1 : 0;
}

/// The rank of every row (in the order of rowids) for one term: equal values share one,
/// ranks grow in the term's direction.
std::vector<quint32> ranks(const TableSource& source, const Term& term,
                           const std::vector<qint64>& rowids) {
    const FieldType type = source.fields().at(term.field).type;
    const bool czech = type == FieldType::String || type == FieldType::Memo;
    ByteDictionary dictionary(std::min<size_t>(rowids.size(), 1 << 16));
    std::vector<quint32> idOfRow(rowids.size());
    std::vector<SortValue> values;
    for (size_t i = 0; i < rowids.size(); ++i) {
        const QByteArrayView bytes = source.valueBytes(rowids[i], term.field);
        bool added = true;
        quint32 id = static_cast<quint32>(values.size());
        if (bytes.data())
            id = dictionary.idOf(bytes, added);
        if (added) // a new value: decoded once, from its first row
            values.push_back(sortValue(source.value(rowids[i], term.field), czech));
        idOfRow[i] = id;
    }
    source.checkIntact();

    std::vector<quint32> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](quint32 a, quint32 b) { return compare(values[a], values[b]) < 0; });
    std::vector<quint32> rankOf(values.size());
    quint32 rank = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        if (k > 0 && compare(values[order[k - 1]], values[order[k]]) != 0)
            ++rank;
        rankOf[order[k]] = rank;
    }
    for (quint32& id : idOfRow)
        id = term.descending ? rank - rankOf[id] : rankOf[id];
    return idOfRow;
}

} // namespace

QByteArray encode(const std::vector<Term>& terms) {
    QByteArray plan("o");
    for (size_t i = 0; i < terms.size(); ++i) {
        if (i > 0)
            plan += ',';
        plan += QByteArray::number(terms[i].field) + (terms[i].descending ? 'd' : 'a');
    }
    return plan;
}

std::optional<std::vector<Term>> decode(const char* plan) {
    if (!plan || plan[0] != 'o')
        return std::nullopt;
    std::vector<Term> terms;
    for (const QByteArray& part : QByteArray(plan + 1).split(',')) {
        if (part.size() < 2)
            return std::nullopt;
        bool ok = false;
        const int field = part.first(part.size() - 1).toInt(&ok);
        if (!ok || field < 0)
            return std::nullopt;
        terms.push_back({field, part.back() == 'd'});
    }
    return terms;
}

std::vector<qint64> sort(const TableSource& source, const std::vector<Term>& terms,
                         std::vector<qint64> rowids) {
    std::vector<qint64> sorted(rowids.size());
    for (auto term = terms.rbegin(); term != terms.rend(); ++term) {
        const std::vector<quint32> rank = ranks(source, *term, rowids);
        // A stable counting sort by rank keeps the order of the terms after this one.
        const quint32 top = rank.empty() ? 0 : *std::max_element(rank.begin(), rank.end());
        std::vector<size_t> start(static_cast<size_t>(top) + 2, 0);
        for (quint32 r : rank)
            ++start[r + 1];
        std::partial_sum(start.begin(), start.end(), start.begin());
        for (size_t i = 0; i < rowids.size(); ++i)
            sorted[start[rank[i]]++] = rowids[i];
        rowids.swap(sorted);
    }
    return rowids;
}

} // namespace RowOrder
