// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/RowOrder.h"

#include "db/sql/CzechCollation.h"
#include "db/sql/SqlValue.h"
#include "db/sql/TableSource.h"
#include "support/SideBySide.h"

#include <QtEndian>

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
    /// expected: the distinct values to make room for at first; rows: the rows looked up.
    ByteDictionary(size_t expected, size_t rows) : m_rows(rows) {
        size_t capacity = 1024;
        while (capacity < expected * 2)
            capacity *= 2;
        m_slots.assign(capacity, Slot{Empty, 0});
        m_ends.reserve(expected);
    }
    size_t size() const { return m_ends.size(); }
    /// The bytes of all keys together.
    size_t bytes() const { return m_arena.size(); }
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
        if (m_arena.size() == 0) // as if every row held a value of this length, up to 256 MB
            m_arena.reserve(std::min<size_t>(m_rows * static_cast<size_t>(bytes.size()) + 1,
                                             size_t(256) << 20));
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
        LargeVector<Slot> old(m_slots.size() * 2, Slot{Empty, 0});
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
    LargeVector<Slot> m_slots;
    LargeBuffer m_arena;
    LargeVector<size_t> m_ends; ///< where each key ends in the arena
    size_t m_rows;
    std::vector<bool> m_unique;
    size_t m_keyed = 0;
};

/// A kept number of a value decoded from a record.
Ordered::Number numberOf(const TypedValue& t) {
    Ordered::Number n;
    n.kind = t.kind;
    if (t.kind == TypedValue::Kind::Real)
        n.real = t.real;
    else if (t.kind == TypedValue::Kind::Integer)
        n.integer = t.integer;
    else if (t.kind != TypedValue::Kind::Null)
        n.kind = TypedValue::Kind::Other; // text stays in the record
    return n;
}

/// The distinct values of one field over a run of rows: every row's value number, and
/// for each number the first row that holds it.
struct Gathered {
    ByteDictionary dictionary;
    std::vector<size_t> firstRow; ///< by value number: an index into the rowids

    Gathered(size_t expected, size_t rows) : dictionary(expected, rows) {}

    /// Numbers the rows rowids[begin, end) into ids[begin, end); with kept, decodes the
    /// rows' number fields into it too while their records are at hand.
    void gather(const TableSource& source, int field, const RowIds& rowids, size_t begin,
                size_t end, LargeVector<quint32>& ids, Ordered* kept) {
        std::string buffer;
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
            if (kept)
                keepNumbers(source, rowids, from, from + count, *kept, buffer);
        }
    }

    static void keepNumbers(const TableSource& source, const RowIds& rowids, size_t begin,
                            size_t end, Ordered& kept, std::string& buffer) {
        for (size_t j = 0; j < kept.numberFields.size(); ++j) {
            const int field = kept.numberFields[j];
            for (size_t i = begin; i < end; ++i)
                kept.numbers[j][static_cast<size_t>(rowids[i] - 1)] =
                    numberOf(source.typedValue(rowids[i], field, buffer));
        }
    }

    /// Takes in the values of another run (of later rows): renumbers its rows' ids.
    void merge(const Gathered& other, LargeVector<quint32>& ids, size_t begin, size_t end) {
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

/// The distinct values of a term as SQL orders them: by storage class (NULL, number, text,
/// blob), numbers by value, text by its collation's key, blobs by their bytes. The keys of
/// text and blobs lie one after another in one buffer.
class SortValues {
public:
    enum class Class : quint8 { Null, Number, Text, Blob };

    /// keyBytes: about the bytes of the values' record fields together, to make room for
    /// their keys.
    SortValues(size_t count, bool czech, size_t keyBytes) : m_values(count), m_czech(czech) {
        m_keys.reserve(CzechCollation::sortKeyBound(keyBytes * 2) + count * 3);
    }
    size_t size() const { return m_values.size(); }

    /// Sets value number id to the row's field, decoded straight from the record where the
    /// table can; returns that decoded value (Other when it took the QVariant way).
    TypedValue set(size_t id, const TableSource& source, qint64 rowid, int field,
                   std::string& buffer) {
        const TypedValue t = source.typedValue(rowid, field, buffer);
        switch (t.kind) {
        case TypedValue::Kind::Null:
            break;
        case TypedValue::Kind::Integer:
            setNumber(id, true, t.integer, static_cast<long double>(t.integer));
            break;
        case TypedValue::Kind::Real:
            setNumber(id, false, 0, t.real);
            break;
        case TypedValue::Kind::Text:
            setKey(id, Class::Text, {t.text.data(), static_cast<qsizetype>(t.text.size())});
            break;
        case TypedValue::Kind::Other:
            set(id, source.value(rowid, field));
            break;
        }
        return t;
    }

    /// The numbers of the values in order; equal values are next to each other, and
    /// startsValue tells where each new one begins.
    std::vector<quint32> order(std::vector<bool>& startsValue) const {
        std::vector<quint32> order(m_values.size());
        std::vector<size_t> begin(5, 0);
        for (const Value& v : m_values)
            ++begin[static_cast<size_t>(v.storage) + 1];
        std::partial_sum(begin.begin(), begin.end(), begin.begin());
        std::vector<size_t> at(begin.begin(), begin.end() - 1);
        for (quint32 id = 0; id < m_values.size(); ++id)
            order[at[static_cast<size_t>(m_values[id].storage)]++] = id;

        startsValue.assign(order.size(), false);
        const auto part = [&](Class c) {
            return std::pair(order.begin() + static_cast<std::ptrdiff_t>(begin[size_t(c)]),
                             order.begin() + static_cast<std::ptrdiff_t>(begin[size_t(c) + 1]));
        };
        if (begin[1] > 0)
            startsValue[0] = true; // NULLs are one value
        const auto [numbers, numbersEnd] = part(Class::Number);
        std::sort(numbers, numbersEnd, [&](quint32 a, quint32 b) { return less(a, b); });
        for (auto it = numbers; it != numbersEnd; ++it)
            startsValue[static_cast<size_t>(it - order.begin())] =
                it == numbers || less(*(it - 1), *it);
        for (const Class c : {Class::Text, Class::Blob}) {
            const auto [keys, keysEnd] = part(c);
            std::vector<Chunk> chunks(static_cast<size_t>(keysEnd - keys));
            for (size_t k = 0; k < chunks.size(); ++k)
                chunks[k].id = keys[static_cast<std::ptrdiff_t>(k)];
            if (!chunks.empty())
                startsValue[static_cast<size_t>(keys - order.begin())] = true;
            sortKeys(chunks, 0, chunks.size(), 0, startsValue.begin() + (keys - order.begin()));
            for (size_t k = 0; k < chunks.size(); ++k)
                keys[static_cast<std::ptrdiff_t>(k)] = chunks[k].id;
        }
        return order;
    }

private:
    struct Value {
        Class storage = Class::Null;
        bool isInteger = false;
        qint64 integer = 0;
        long double real = 0;
        size_t keyAt = 0; ///< where the key begins in m_keys
        size_t keyLength = 0;
    };
    /// Eight bytes of a key from some depth on, as a number that orders as the bytes do
    /// (zeros past its end), and how many of them the key has (9: it goes on after them).
    struct Chunk {
        quint64 bytes = 0;
        quint32 held = 0;
        quint32 id = 0;
        bool operator<(const Chunk& other) const {
            return bytes != other.bytes ? bytes < other.bytes : held < other.held;
        }
        bool sameAs(const Chunk& other) const { return bytes == other.bytes && held == other.held; }
    };

    void setNumber(size_t id, bool isInteger, qint64 integer, long double real) {
        m_values[id] = {Class::Number, isInteger, integer, real, 0, 0};
    }
    void setKey(size_t id, Class storage, QByteArrayView bytes) {
        const size_t at = m_keys.size();
        if (storage == Class::Text && m_czech) {
            char* room =
                m_keys.room(CzechCollation::sortKeyBound(static_cast<size_t>(bytes.size())));
            m_keys.append(static_cast<size_t>(CzechCollation::writeSortKey(bytes, room) - room));
        } else {
            m_keys.append(bytes.data(), static_cast<size_t>(bytes.size()));
        }
        m_values[id] = {storage, false, 0, 0, at, m_keys.size() - at};
    }
    void set(size_t id, const QVariant& value) {
        const SqlValue::Stored s = SqlValue::stored(value);
        switch (s.kind) {
        case SqlValue::Stored::Kind::Null:
            return;
        case SqlValue::Stored::Kind::Integer:
            return setNumber(id, true, s.integer, static_cast<long double>(s.integer));
        case SqlValue::Stored::Kind::Real:
            return setNumber(id, false, 0, s.real);
        case SqlValue::Stored::Kind::Text:
            return setKey(id, Class::Text, s.bytes);
        case SqlValue::Stored::Kind::Blob:
            return setKey(id, Class::Blob, s.bytes);
        }
    }

    bool less(quint32 a, quint32 b) const {
        const Value& x = m_values[a];
        const Value& y = m_values[b];
        if (x.isInteger && y.isInteger)
            return x.integer < y.integer;
        return x.real < y.real;
    }

    Chunk chunkOf(quint32 id, size_t depth) const {
        const Value& v = m_values[id];
        const size_t left = v.keyLength > depth ? v.keyLength - depth : 0;
        Chunk chunk;
        chunk.id = id;
        chunk.held = static_cast<quint32>(std::min<size_t>(left, 9));
        unsigned char bytes[8] = {};
        if (left > 0)
            std::memcpy(bytes, m_keys.data() + v.keyAt + depth, std::min<size_t>(left, 8));
        chunk.bytes = qFromBigEndian<quint64>(bytes);
        return chunk;
    }

    /// Sorts chunks[begin, end) (keys equal before depth) by their keys, eight bytes at a
    /// time: keys equal in those bytes are sorted by the next eight, and so on. Marks where
    /// a new key begins.
    void sortKeys(std::vector<Chunk>& chunks, size_t begin, size_t end, size_t depth,
                  std::vector<bool>::iterator startsKey) const {
        if (end - begin < 2)
            return;
        for (size_t k = begin; k < end; ++k)
            chunks[k] = chunkOf(chunks[k].id, depth);
        std::sort(chunks.begin() + static_cast<std::ptrdiff_t>(begin),
                  chunks.begin() + static_cast<std::ptrdiff_t>(end));
        size_t run = begin;
        for (size_t k = begin + 1; k <= end; ++k) {
            if (k < end && chunks[k].sameAs(chunks[k - 1]))
                continue;
            if (k < end)
                startsKey[static_cast<std::ptrdiff_t>(k)] = true;
            if (chunks[run].held > 8)
                sortKeys(chunks, run, k, depth + 8, startsKey);
            run = k;
        }
    }

    LargeVector<Value> m_values;
    LargeBuffer m_keys;
    bool m_czech;
};

/// The value number of every row (in the order of rowids) and the first row of each
/// number; a long run of rows is split between two threads, and the second half's numbers
/// are then taken into the first's, so the result does not depend on the split.
Gathered gather(const TableSource& source, int field, const RowIds& rowids, size_t rowsPerThread,
                LargeVector<quint32>& ids, Ordered* kept) {
    const size_t expected = std::min<size_t>(rowids.size(), 1 << 16);
    const bool split = rowids.size() >= 2 * std::max<size_t>(rowsPerThread, 1);
    Gathered first(expected, split ? rowids.size() / 2 : rowids.size());
    if (!split) {
        first.gather(source, field, rowids, 0, rowids.size(), ids, kept);
        return first;
    }
    source.lastRowid(); // the table counts its rows once, here, not in two threads at once
    const size_t half = rowids.size() / 2;
    Gathered second(expected, rowids.size() - half);
    runSideBySide([&] { first.gather(source, field, rowids, 0, half, ids, kept); },
                  [&] { second.gather(source, field, rowids, half, rowids.size(), ids, kept); });
    first.merge(second, ids, half, rowids.size());
    return first;
}

/// The value number of every row (in the order of rowids) for one term, and the rank of
/// each number: equal values share one, ranks grow in the term's direction.
struct Ranked {
    LargeVector<quint32> ids;
    std::vector<quint32> rankOf;
    quint32 top = 0; ///< the highest rank
};

/// Ranks the rows by one term; with kept, also keeps each distinct value as decoded.
Ranked ranks(const TableSource& source, const Term& term, const RowIds& rowids,
             size_t rowsPerThread, Ordered* kept) {
    const FieldType type = source.fields().at(term.field).type;
    const bool czech = type == FieldType::String || type == FieldType::Memo;
    Ranked ranked;
    ranked.ids.resize(rowids.size());
    const Gathered gathered = gather(source, term.field, rowids, rowsPerThread, ranked.ids, kept);
    source.checkIntact();

    // Each distinct value decoded once, from its first row.
    SortValues values(gathered.firstRow.size(), czech, gathered.dictionary.bytes());
    std::string buffer;
    if (kept) {
        kept->distinct.resize(values.size());
        kept->texts.reserve(gathered.dictionary.bytes() * 3 + 1);
    }
    for (size_t id = 0; id < values.size(); ++id) {
        const TypedValue t =
            values.set(id, source, rowids[gathered.firstRow[id]], term.field, buffer);
        if (kept) {
            Ordered::Distinct& d = kept->distinct[id];
            d = {t.kind, t.integer, t.real, kept->texts.size(), t.text.size()};
            kept->texts.append(t.text.data(), t.text.size());
        }
    }

    std::vector<bool> startsValue;
    const std::vector<quint32> order = values.order(startsValue);
    ranked.rankOf.resize(values.size());
    for (size_t k = 0; k < order.size(); ++k) {
        if (k > 0 && startsValue[k])
            ++ranked.top;
        ranked.rankOf[order[k]] = ranked.top;
    }
    if (term.descending) {
        for (quint32& rank : ranked.rankOf)
            rank = ranked.top - rank;
    }
    return ranked;
}

} // namespace

TypedValue Ordered::value(size_t position, int field) const {
    if (field == firstField) {
        const Distinct& d = distinct[firstIds[position]];
        return {d.kind, d.integer, d.real, {texts.data() + d.textAt, d.textLength}};
    }
    for (size_t j = 0; j < numberFields.size(); ++j) {
        if (numberFields[j] == field) {
            const Number& n = numbers[j][static_cast<size_t>(rowids[position] - 1)];
            if (n.kind == TypedValue::Kind::Real)
                return TypedValue::ofReal(n.real);
            if (n.kind == TypedValue::Kind::Integer)
                return TypedValue::ofInteger(n.integer);
            return n.kind == TypedValue::Kind::Null ? TypedValue::null() : TypedValue();
        }
    }
    return {};
}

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

Ordered sort(const TableSource& source, const std::vector<Term>& terms, RowIds rowids,
             const std::vector<int>& numberFields, size_t rowsPerThread) {
    Ordered ordered;
    if (!numberFields.empty()) {
        const qint64 top = rowids.empty() ? 0 : *std::max_element(rowids.begin(), rowids.end());
        ordered.numberFields = numberFields;
        ordered.numbers.resize(numberFields.size());
        for (LargeVector<Ordered::Number>& kept : ordered.numbers)
            kept.resize(static_cast<size_t>(top));
    }
    RowIds sorted(rowids.size());
    for (auto term = terms.rbegin(); term != terms.rend(); ++term) {
        const bool first = term + 1 == terms.rend();
        const Ranked ranked =
            ranks(source, *term, rowids, rowsPerThread, first ? &ordered : nullptr);
        // A stable counting sort by rank keeps the order of the terms after this one.
        std::vector<size_t> start(static_cast<size_t>(ranked.top) + 2, 0);
        for (const quint32 id : ranked.ids)
            ++start[ranked.rankOf[id] + 1];
        std::partial_sum(start.begin(), start.end(), start.begin());
        if (first) {
            ordered.firstField = term->field;
            ordered.firstIds.resize(rowids.size());
        }
        for (size_t i = 0; i < rowids.size(); ++i) {
            const quint32 id = ranked.ids[i];
            const size_t position = start[ranked.rankOf[id]]++;
            sorted[position] = rowids[i];
            if (first)
                ordered.firstIds[position] = id;
        }
        rowids.swap(sorted);
    }
    ordered.rowids = std::move(rowids);
    return ordered;
}

void Ordered::prefetch(size_t position) const {
    if (position >= rowids.size())
        return;
    for (const LargeVector<Number>& kept : numbers)
        __builtin_prefetch(&kept[static_cast<size_t>(rowids[position] - 1)]);
}

} // namespace RowOrder
