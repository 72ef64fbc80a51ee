// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

/// The workbook's cell texts, each kept once and named by its index. The characters live in
/// chunks that never move, so a text stays where it was put and growth copies nothing; an
/// open-addressing hash of indices finds a text already there. Indices never change; texts
/// are never removed.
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
    /// The text at an index without a copy, valid as long as the table.
    QStringView view(std::uint32_t index) const;
    std::uint32_t size() const { return m_size; }

private:
    struct Span {
        const char16_t* chars;
        std::uint32_t length;
    };
    static constexpr std::uint32_t Free = 0xFFFFFFFFu;
    /// Spans are kept in blocks of 2^SpanShift, characters in chunks of at least ChunkChars.
    static constexpr unsigned SpanShift = 14;
    static constexpr std::size_t ChunkChars = std::size_t(1) << 16;
    /// An index with the low half of its text's hash: a probe compares texts only when
    /// the hashes agree.
    struct Slot {
        std::uint32_t index = Free;
        std::uint32_t hash = 0;
    };

    QStringView text(std::uint32_t index) const {
        const Span& s = m_spans[index >> SpanShift][index & ((1u << SpanShift) - 1)];
        return QStringView(s.chars, qsizetype(s.length));
    }
    /// The slot holding the text, or the free slot where it belongs.
    std::size_t slotOf(QStringView text, std::size_t hash) const;
    /// intern with the hash known and a free slot sure to be left after it.
    std::uint32_t internHashed(QStringView text, std::size_t hash);
    /// A copy of the text's characters in the chunks.
    const char16_t* keep(QStringView text);
    /// Doubles the slots and places every index again.
    void rehash();

    std::vector<std::unique_ptr<char16_t[]>> m_chunks;
    char16_t* m_room = nullptr; ///< the free end of the last chunk
    std::size_t m_roomLeft = 0;
    std::size_t m_chars = 0; ///< characters kept in all
    std::vector<std::unique_ptr<Span[]>> m_spans;
    std::uint32_t m_size = 0;
    std::vector<Slot> m_slots; ///< indices of texts, Free when empty
};
