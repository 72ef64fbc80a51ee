// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PrinterCodePages.h"

#include "support/CodePage.h"

#include <array>

namespace {

// Converts CP1250 text byte by byte through tables of 256 entries. Each table starts as the
// identity and then has just the entries of the listed letters replaced, which is why other bytes
// pass through and the length stays the same. The public functions each pick a table, and the one
// taking a mode number chooses among them.
struct Letter {
    unsigned char cp1250, ascii;
};

// The 32 letters converted, in CP1250, and each without its accent. Their bytes in the
// printer code pages come from the code page tables.
constexpr Letter kLetters[] = {
    {0x8A, 'S'}, {0x8D, 'T'}, {0x8E, 'Z'}, {0x9A, 's'}, {0x9D, 't'}, {0x9E, 'z'}, {0xBC, 'L'},
    {0xBE, 'l'}, {0xC1, 'A'}, {0xC8, 'C'}, {0xC9, 'E'}, {0xCC, 'E'}, {0xCD, 'I'}, {0xCF, 'D'},
    {0xD2, 'N'}, {0xD3, 'O'}, {0xD8, 'R'}, {0xD9, 'U'}, {0xDA, 'U'}, {0xDD, 'Y'}, {0xE1, 'a'},
    {0xE8, 'c'}, {0xE9, 'e'}, {0xEC, 'e'}, {0xED, 'i'}, {0xEF, 'd'}, {0xF2, 'n'}, {0xF3, 'o'},
    {0xF8, 'r'}, {0xF9, 'u'}, {0xFA, 'u'}, {0xFD, 'y'},
};

using Table = std::array<unsigned char, 256>;

Table identity() {
    Table t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<unsigned char>(i);
    return t;
}

Table withoutAccents() {
    Table t = identity();
    // For example entry 0xC8 becomes 'C', while entry 0x41 keeps its own value.
    for (const Letter& l : kLetters)
        t[l.cp1250] = l.ascii;
    return t;
}

/// The letters as the code page writes them.
Table inCodePage(CodePage page) {
    Table t = identity();
    for (const Letter& l : kLetters) {
        const char source = static_cast<char>(l.cp1250);
        // The letter goes from CP1250 to Unicode and on to the target page. Only the first byte of
        // the result is kept, and at(0) needs the result not to be empty.
        t[l.cp1250] = static_cast<unsigned char>(
            encodeText(page, cp1250::decode(QByteArrayView(&source, 1))).at(0));
    }
    return t;
}

QByteArray translate(const QByteArray& text, const Table& table) {
    QByteArray out = text;
    // Iterating by non-const reference detaches the copy, so the caller's array is not altered.
    for (char& c : out)
        c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return out;
}

} // namespace

QByteArray PrevedBezDiakritiky(const QByteArray& text) {
    // Built on the first call and kept for later ones; C++ makes this initialization thread-safe.
    static const Table table = withoutAccents();
    return translate(text, table);
}

QByteArray PrevedNaLatin2(const QByteArray& text) {
    static const Table table = inCodePage(CodePage::Cp852);
    return translate(text, table);
}

QByteArray PrevedNaKamenicky(const QByteArray& text) {
    static const Table table = inCodePage(CodePage::Kamenicky);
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
