// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/RowOrder.h"

#include "db/sql/CzechCollation.h"
#include "db/sql/SqlValue.h"
#include "db/sql/TableSource.h"
#include "support/SideBySide.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

namespace RowOrder {

namespace {

/// Distinct byte strings of one field, numbered as first seen. The keys are copied into
/// one arena and the slots carry part of the hash, so that a lookup touches two compact
/// arrays rather than records spread over the file. A value without bytes (a row changed
/// in the transaction, a memo) gets a number of its own that no lookup finds.
class ByteDictionary {
public:
    explicit ByteDictionary(size_t expected) {
        size_t capacity = 1024;
        while (capacity < expected * 2)
            capacity *= 2;
        m_slots.assign(capacity, Slot{Empty, 0});
    }
    size_t size() const { return m_ends.size(); }
    QByteArrayView key(quint32 id) const {
        const size_t begin = id == 0 ? 0 : m_ends[id - 1];
        return {m_arena.data() + begin, static_cast<qsizetype>(m_ends[id] - begin)};
    }
    bool isUnique(quint32 id) const { return m_unique.size() > id && m_unique[id]; }

    static quint64 hash(QByteArrayView bytes) {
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
        return h ^ (h >> 29);
    }
    /// Starts loading the slot where a lookup of the hash begins.
    void prefetch(quint64 hash) const { __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]); }

    /// The number of the bytes (hash = hash(bytes)); added is set when they are new.
    quint32 idOf(QByteArrayView bytes, quint64 hash, bool& added) {
        if (m_keyed * 2 >= m_slots.size())
            grow();
        const auto tag = static_cast<quint32>(hash >> 32);
        size_t at = hash & (m_slots.size() - 1);
        while (m_slots[at].id != Empty) {
            const Slot slot = m_slots[at];
            if (slot.tag == tag) {
                const QByteArrayView known = key(slot.id);
                if (known.size() == bytes.size() &&
                    std::memcmp(known.data(), bytes.data(), static_cast<size_t>(bytes.size())) ==
                        0) {
                    added = false;
                    return slot.id;
                }
            }
            at = (at + 1) & (m_slots.size() - 1);
        }
        const auto id = static_cast<quint32>(m_ends.size());
        m_slots[at] = Slot{id, tag};
        m_arena.append(bytes.data(), static_cast<size_t>(bytes.size()));
        m_ends.push_back(m_arena.size());
        ++m_keyed;
        added = true;
        return id;
    }
    /// A number for a value no lookup can find.
    quint32 addUnique() {
        const auto id = static_cast<quint32>(m_ends.size());
        m_ends.push_back(m_arena.size());
        m_unique.resize(m_ends.size(), false);
        m_unique[id] = true;
        return id;
    }

private:
    struct Slot {
        quint32 id;
        quint32 tag; ///< the hash's high half
    };
    static constexpr quint32 Empty = 0xFFFFFFFF;
    void grow() {
        std::vector<Slot> old(m_slots.size() * 2, Slot{Empty, 0});
        old.swap(m_slots);
        for (const Slot& slot : old) {
            if (slot.id == Empty)
                continue;
            size_t at = hash(key(slot.id)) & (m_slots.size() - 1);
            while (m_slots[at].id != Empty)
                at = (at + 1) & (m_slots.size() - 1);
            m_slots[at] = slot;
        }
    }
    std::vector<Slot> m_slots;
    std::string m_arena;
    std::vector<size_t> m_ends; ///< where each key ends in the arena
    std::vector<bool> m_unique;
    size_t m_keyed = 0;
};

/// The distinct values of one field over a run of rows: every row's value number, and
/// for each number the first row that holds it.
struct Gathered {
    ByteDictionary dictionary;
    std::vector<size_t> firstRow; ///< by value number: an index into the rowids

    explicit Gathered(size_t expected) : dictionary(expected) {}

    /// Numbers the rows rowids[begin, end) into ids[begin, end).
    void gather(const TableSource& source, int field, const std::vector<qint64>& rowids,
                size_t begin, size_t end, std::vector<quint32>& ids) {
        // Rows go in batches: the slots of a batch's hashes are asked for before any is
        // read, so that their memory waits overlap.
        constexpr size_t Batch = 16;
        QByteArrayView bytes[Batch];
        quint64 hashes[Batch];
        for (size_t from = begin; from < end; from += Batch) {
            const size_t count = std::min(Batch, end - from);
            for (size_t k = 0; k < count; ++k) {
                bytes[k] = source.valueBytes(rowids[from + k], field);
                if (bytes[k].data()) {
                    hashes[k] = ByteDictionary::hash(bytes[k]);
                    dictionary.prefetch(hashes[k]);
                }
            }
            for (size_t k = 0; k < count; ++k) {
                bool added = true;
                const quint32 id = bytes[k].data() ? dictionary.idOf(bytes[k], hashes[k], added)
                                                   : dictionary.addUnique();
                if (added)
                    firstRow.push_back(from + k);
                ids[from + k] = id;
            }
        }
    }

    /// Takes in the values of another run (of later rows): renumbers its rows' ids.
    void merge(const Gathered& other, std::vector<quint32>& ids, size_t begin, size_t end) {
        std::vector<quint32> renumbered(other.dictionary.size());
        for (quint32 id = 0; id < renumbered.size(); ++id) {
            bool added = true;
            const QByteArrayView key = other.dictionary.key(id);
            renumbered[id] = other.dictionary.isUnique(id)
                                 ? dictionary.addUnique()
                                 : dictionary.idOf(key, ByteDictionary::hash(key), added);
            if (added)
                firstRow.push_back(other.firstRow[id]);
        }
        for (size_t i = begin; i < end; ++i)
            ids[i] = renumbered[ids[i]];
    }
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

/// The sort value of a row's field, decoded straight from the record where the table can.
SortValue sortValue(const TableSource& source, qint64 rowid, int field, bool czech,
                    std::string& buffer) {
    const TypedValue t = source.typedValue(rowid, field, buffer);
    SortValue v;
    switch (t.kind) {
    case TypedValue::Kind::Null:
        break;
    case TypedValue::Kind::Integer:
        v.rank = 1;
        v.isInteger = true;
        v.integer = t.integer;
        v.real = static_cast<long double>(t.integer);
        break;
    case TypedValue::Kind::Real:
        v.rank = 1;
        v.real = t.real;
        break;
    case TypedValue::Kind::Text: {
        const QByteArrayView text(t.text.data(), static_cast<qsizetype>(t.text.size()));
        v.rank = 2;
        v.key = czech ? CzechCollation::sortKey(text) : text.toByteArray();
        break;
    }
    case TypedValue::Kind::Other:
        return sortValue(source.value(rowid, field), czech);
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

/// The value number of every row (in the order of rowids) and the first row of each
/// number; a long run of rows is split between two threads, and the second half's numbers
/// are then taken into the first's, so the result does not depend on the split.
Gathered gather(const TableSource& source, int field, const std::vector<qint64>& rowids,
                size_t rowsPerThread, std::vector<quint32>& ids) {
    const size_t expected = std::min<size_t>(rowids.size(), 1 << 16);
    Gathered first(expected);
    if (rowids.size() < 2 * std::max<size_t>(rowsPerThread, 1)) {
        first.gather(source, field, rowids, 0, rowids.size(), ids);
        return first;
    }
    source.lastRowid(); // the table counts its rows once, here, not in two threads at once
    const size_t half = rowids.size() / 2;
    Gathered second(expected);
    runSideBySide([&] { first.gather(source, field, rowids, 0, half, ids); },
                  [&] { second.gather(source, field, rowids, half, rowids.size(), ids); });
    first.merge(second, ids, half, rowids.size());
    return first;
}

/// The rank of every row (in the order of rowids) for one term: equal values share one,
/// ranks grow in the term's direction.
std::vector<quint32> ranks(const TableSource& source, const Term& term,
                           const std::vector<qint64>& rowids, size_t rowsPerThread) {
    const FieldType type = source.fields().at(term.field).type;
    const bool czech = type == FieldType::String || type == FieldType::Memo;
    std::vector<quint32> idOfRow(rowids.size());
    const Gathered gathered = gather(source, term.field, rowids, rowsPerThread, idOfRow);
    source.checkIntact();

    // Each distinct value decoded once, from its first row.
    std::vector<SortValue> values(gathered.firstRow.size());
    std::string buffer;
    for (size_t id = 0; id < values.size(); ++id)
        values[id] = sortValue(source, rowids[gathered.firstRow[id]], term.field, czech, buffer);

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
                         std::vector<qint64> rowids, size_t rowsPerThread) {
    std::vector<qint64> sorted(rowids.size());
    for (auto term = terms.rbegin(); term != terms.rend(); ++term) {
        const std::vector<quint32> rank = ranks(source, *term, rowids, rowsPerThread);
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
