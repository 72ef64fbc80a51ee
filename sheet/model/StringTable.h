// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <span>
#include <vector>

/// The workbook's cell texts, each kept once and named by its index. All characters share
/// one UTF-16 arena; a text is an offset and a length into it, and an open-addressing hash
/// of indices finds a text already there. Indices never change; texts are never removed.
class StringTable {
public:
    /// The index of the text, added at the end when it is new.
    std::uint32_t intern(QStringView text);
    /// The indices of several texts (indices[i] for texts[i]), as interning them one after
    /// the other gives them. Their slots are looked up together, so that the waits for
    /// memory overlap: a table of many texts is far bigger than the processor's caches.
    void intern(std::span<const QStringView> texts, std::span<std::uint32_t> indices);
    /// The text at an index, copied out; an index never handed out raises EF1Error.
    QString at(std::uint32_t index) const { return view(index).toString(); }
    /// The text at an index without a copy, valid until the next intern.
    QStringView view(std::uint32_t index) const;
    std::uint32_t size() const { return static_cast<std::uint32_t>(m_spans.size()); }

private:
    struct Span {
        std::uint32_t offset;
        std::uint32_t length;
    };
    static constexpr std::uint32_t Free = 0xFFFFFFFFu;
    /// An index with the low half of its text's hash: a probe compares texts only when
    /// the hashes agree.
    struct Slot {
        std::uint32_t index = Free;
        std::uint32_t hash = 0;
    };

    QStringView text(std::uint32_t index) const {
        const Span s = m_spans[index];
        return QStringView(m_chars.data() + s.offset, qsizetype(s.length));
    }
    /// The slot holding the text, or the free slot where it belongs.
    std::size_t slotOf(QStringView text, std::size_t hash) const;
    /// intern with the hash known and a free slot sure to be left after it.
    std::uint32_t internHashed(QStringView text, std::size_t hash);
    /// Doubles the slots and places every index again.
    void rehash();

    std::vector<char16_t> m_chars;
    std::vector<Span> m_spans;
    std::vector<Slot> m_slots; ///< indices into m_spans, Free when empty
};
