// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/StringTable.h"

#include "sheet/model/EF1Error.h"

#include <QHashFunctions>

#include <limits>

namespace {
std::size_t hashOf(QStringView text) {
    return qHash(text);
}
} // namespace

std::uint32_t StringTable::intern(QStringView text) {
    // Slots stay at most half full, so probes are short.
    if ((m_spans.size() + 1) * 2 > m_slots.size())
        rehash();
    const std::size_t slot = slotOf(text, hashOf(text));
    if (m_slots[slot] != Free)
        return m_slots[slot];
    const std::size_t offset = m_chars.size();
    if (offset + std::size_t(text.size()) > std::numeric_limits<std::uint32_t>::max())
        throw EF1Error(QStringLiteral("Příliš mnoho textu v sešitu"));
    const auto index = static_cast<std::uint32_t>(m_spans.size());
    m_chars.insert(m_chars.end(), text.utf16(), text.utf16() + text.size());
    m_spans.push_back(
        {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(text.size())});
    m_slots[slot] = index;
    return index;
}

QStringView StringTable::view(std::uint32_t index) const {
    if (index >= m_spans.size())
        throw EF1Error(QStringLiteral("Neplatný index tabulky: %1").arg(index));
    return text(index);
}

std::size_t StringTable::slotOf(QStringView wanted, std::size_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t index = m_slots[slot];
        if (index == Free || text(index) == wanted)
            return slot;
    }
}

void StringTable::rehash() {
    m_slots.assign(m_slots.empty() ? 16 : m_slots.size() * 2, Free);
    const std::size_t mask = m_slots.size() - 1;
    for (std::uint32_t index = 0; index < m_spans.size(); ++index) {
        std::size_t slot = hashOf(text(index)) & mask;
        while (m_slots[slot] != Free)
            slot = (slot + 1) & mask;
        m_slots[slot] = index;
    }
}
