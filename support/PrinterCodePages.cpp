// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PrinterCodePages.h"

#include <array>

namespace {

struct Letter {
    unsigned char cp1250, ascii, latin2, kamenicky;
};

// The source letters and their targets in the three printer code pages.
constexpr Letter kLetters[] = {
    {0x8A, 'S', 0xE6, 0x9B}, {0x8D, 'T', 0x9B, 0x86}, {0x8E, 'Z', 0xA6, 0x92},
    {0x9A, 's', 0xE7, 0xA8}, {0x9D, 't', 0x9C, 0x9F}, {0x9E, 'z', 0xA7, 0x91},
    {0xBC, 'L', 0x95, 0x9C}, {0xBE, 'l', 0x96, 0x8C}, {0xC1, 'A', 0xB5, 0x8F},
    {0xC8, 'C', 0xAC, 0x80}, {0xC9, 'E', 0x90, 0x90}, {0xCC, 'E', 0xB7, 0x89},
    {0xCD, 'I', 0xD6, 0x8B}, {0xCF, 'D', 0xD2, 0x85}, {0xD2, 'N', 0xD5, 0xA5},
    {0xD3, 'O', 0xE0, 0x95}, {0xD8, 'R', 0xFC, 0x9E}, {0xD9, 'U', 0xDE, 0xA6},
    {0xDA, 'U', 0xE9, 0x97}, {0xDD, 'Y', 0xED, 0x9D}, {0xE1, 'a', 0xA0, 0xA0},
    {0xE8, 'c', 0x9F, 0x87}, {0xE9, 'e', 0x82, 0x82}, {0xEC, 'e', 0xD8, 0x88},
    {0xED, 'i', 0xA1, 0xA1}, {0xEF, 'd', 0xD4, 0x83}, {0xF2, 'n', 0xE5, 0xA4},
    {0xF3, 'o', 0xA2, 0xA2}, {0xF8, 'r', 0xFD, 0xA9}, {0xF9, 'u', 0x85, 0x96},
    {0xFA, 'u', 0xA3, 0xA3}, {0xFD, 'y', 0xEC, 0x98},
};

using Table = std::array<unsigned char, 256>;

template <unsigned char Letter::*Target> Table makeTable() {
    Table t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<unsigned char>(i);
    for (const Letter& l : kLetters)
        t[l.cp1250] = l.*Target;
    return t;
}

QByteArray translate(const QByteArray& text, const Table& table) {
    QByteArray out = text;
    for (char& c : out)
        c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return out;
}

} // namespace

QByteArray PrevedBezDiakritiky(const QByteArray& text) {
    static const Table table = makeTable<&Letter::ascii>();
    return translate(text, table);
}

QByteArray PrevedNaLatin2(const QByteArray& text) {
    static const Table table = makeTable<&Letter::latin2>();
    return translate(text, table);
}

QByteArray PrevedNaKamenicky(const QByteArray& text) {
    static const Table table = makeTable<&Letter::kamenicky>();
    return translate(text, table);
}

QByteArray PrevedKodovani(int mode, const QByteArray& text) {
    switch (mode) {
    case 0:
        return PrevedBezDiakritiky(text);
    case 1:
        return PrevedNaLatin2(text);
    case 2:
        return PrevedNaKamenicky(text);
    default:
        return text;
    }
}
