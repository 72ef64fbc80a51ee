// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/StringTable.h"

#include "sheet/model/EF1Error.h"

#include <QHashFunctions>

#include <algorithm>
#include <limits>

namespace {
// Gives each distinct text an index through a hash table with linear probing. Both intern
// overloads make room first, then internHashed asks slotOf for the slot and either returns the
// index found there or appends the text through keep. The room matters because a probe ends only
// at a match or a Free slot.
std::size_t hashOf(QStringView text) {
    return qHash(text);
}
} // namespace

std::uint32_t StringTable::intern(QStringView text) {
    // Slots stay at most half full, so probes are short.
    if ((std::size_t(m_size) + 1) * 2 > m_slots.size())
        rehash();
    return internHashed(text, hashOf(text));
}

void StringTable::intern(std::span<const QStringView> texts, std::span<std::uint32_t> indices) {
    if (indices.size() < texts.size())
        throw EF1Error(QStringLiteral("Málo místa pro indexy textů"));
    // Room is made as if every text were new: 20 texts in an empty table need 40 slots, so it
    // grows to 16, 32, then 64. No rehash may follow, since mask is computed once below.
    while ((std::size_t(m_size) + texts.size()) * 2 > m_slots.size())
        rehash();
    constexpr std::size_t Batch = 16;
    std::size_t hashes[Batch];
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t start = 0; start < texts.size(); start += Batch) {
        const std::size_t count = std::min(Batch, texts.size() - start);
        for (std::size_t i = 0; i < count; ++i) {
            hashes[i] = hashOf(texts[start + i]);
            __builtin_prefetch(&m_slots[hashes[i] & mask]);
        }
        // Interning in order lets a text repeated within the batch find the index its first copy
        // has just received.
        for (std::size_t i = 0; i < count; ++i)
            indices[start + i] = internHashed(texts[start + i], hashes[i]);
    }
}

std::uint32_t StringTable::internHashed(QStringView text, std::size_t hash) {
    const std::size_t slot = slotOf(text, hash);
    if (m_slots[slot].index != Free)
        return m_slots[slot].index;
    // Thrown before anything is stored. An index equal to Free would make its slot look empty.
    if (m_chars + std::size_t(text.size()) > std::numeric_limits<std::uint32_t>::max() ||
        m_size == Free)
        throw EF1Error(QStringLiteral("Příliš mnoho textu v sešitu"));
    const std::uint32_t index = m_size;
    // A block holds 16384 spans, so index 16384 gives 0 here and starts the second block.
    const std::uint32_t inBlock = index & ((1u << SpanShift) - 1);
    if (inBlock == 0)
        m_spans.push_back(std::make_unique_for_overwrite<Span[]>(std::size_t(1) << SpanShift));
    m_spans.back()[inBlock] = {keep(text), static_cast<std::uint32_t>(text.size())};
    m_slots[slot] = {index, static_cast<std::uint32_t>(hash)};
    ++m_size;
    return index;
}

const char16_t* StringTable::keep(QStringView text) {
    const auto length = std::size_t(text.size());
    // The rest of the old chunk is left unused. A text longer than ChunkChars gets a chunk of
    // exactly its length.
    if (length > m_roomLeft) {
        const std::size_t size = std::max(length, ChunkChars);
        m_chunks.push_back(std::make_unique_for_overwrite<char16_t[]>(size));
        m_room = m_chunks.back().get();
        m_roomLeft = size;
    }
    char16_t* kept = m_room;
    std::copy_n(text.utf16(), length, kept);
    m_room += length;
    m_roomLeft -= length;
    m_chars += length;
    return kept;
}

QStringView StringTable::view(std::uint32_t index) const {
    if (index >= m_size)
        throw EF1Error(QStringLiteral("Neplatný index tabulky: %1").arg(index));
    return text(index);
}

std::size_t StringTable::slotOf(QStringView wanted, std::size_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    const auto low = static_cast<std::uint32_t>(hash);
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& s = m_slots[slot];
        // Free is tested first, because such a slot has no text to compare.
        if (s.index == Free || (s.hash == low && text(s.index) == wanted))
            return slot;
    }
}

void StringTable::rehash() {
    // Starting at 16 and doubling keeps the size a power of two, which the masks rely on.
    std::vector<Slot> old(m_slots.empty() ? 16 : m_slots.size() * 2);
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& moving : old) {
        if (moving.index == Free)
            continue;
        // The low half of the hash is kept; the masks never reach beyond it.
        std::size_t slot = moving.hash & mask;
        // The texts are known to differ, so finding a free slot is enough.
        while (m_slots[slot].index != Free)
            slot = (slot + 1) & mask;
        m_slots[slot] = moving;
    }
}
