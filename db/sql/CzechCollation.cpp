// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/CzechCollation.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include <sqlite3.h>

namespace {

constexpr int TableSize = 0x250;

struct Weight {
    int primary = 0;
    int secondary = 0;
};

// Primary ranks of the letters; "ch" sits between h and i.
constexpr char16_t Alphabet[] = u"aAbBcCčČdDeEfFgGhH..iIjJkKlLmMnNoOpPqQrRřŘsSšŠtTuUvVwWxXyYzZžŽ";
constexpr int LetterBase = 2000;
constexpr int ChRank = 2000 + 9 * 10;

int letterRank(char16_t c) {
    for (int i = 0; Alphabet[i]; ++i) {
        if (Alphabet[i] == c && c != u'.')
            return LetterBase + (i / 2) * 10;
    }
    return 0;
}

std::array<Weight, TableSize> buildTable() {
    std::array<Weight, TableSize> table{};
    for (int code = 0; code < TableSize; ++code) {
        const QChar c(static_cast<char16_t>(code));
        Weight w{100000 + code, 0};
        if (c.isDigit()) {
            w = {1000 + c.digitValue(), 0};
        } else if (const int rank = letterRank(c.unicode())) {
            w = {rank, 0};
        } else if (c.isLetter()) {
            // An accented letter ranks with its base letter, after it on the second level.
            const QString d = c.decomposition();
            const int rank = d.isEmpty() ? 0 : letterRank(d.at(0).toLower().unicode());
            if (rank)
                w = {rank, 1 + c.toLower().unicode()};
        } else if (!c.isLetterOrNumber()) {
            w = {1 + code, 0}; // spaces and punctuation first, by code
        }
        table[static_cast<size_t>(code)] = w;
    }
    return table;
}

const std::array<Weight, TableSize>& table() {
    static const std::array<Weight, TableSize> weights = buildTable();
    return weights;
}

bool isC(char32_t c) {
    return c == U'c' || c == U'C';
}
bool isH(char32_t c) {
    return c == U'h' || c == U'H';
}

Weight weightOf(char32_t code) {
    if (code < TableSize)
        return table()[code];
    return {100000 + static_cast<int>(code), 0};
}

// Reads text as UTF-16 (the views of compare()).
struct Utf16Reader {
    QStringView s;
    qsizetype i = 0;
    bool atEnd() const { return i >= s.size(); }
    char32_t peek(qsizetype ahead) const {
        return i + ahead < s.size() ? s[i + ahead].unicode() : 0;
    }
    void skip(int count) { i += count; }
};

// Reads text as UTF-8 straight from SQLite's buffer (no conversion, no allocation).
struct Utf8Reader {
    const unsigned char* p;
    const unsigned char* end;
    bool atEnd() const { return p >= end; }
    int length() const {
        const unsigned char b = *p;
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        return static_cast<int>(std::min<std::ptrdiff_t>(n, end - p));
    }
    char32_t decode(const unsigned char* at, int n) const {
        char32_t c = n == 1 ? at[0] : at[0] & (0x7F >> n);
        for (int k = 1; k < n; ++k)
            c = (c << 6) | (at[k] & 0x3F);
        return c;
    }
    char32_t peek(qsizetype ahead) const {
        const unsigned char* at = p;
        for (qsizetype k = 0; k < ahead && at < end; ++k)
            at += std::max(1, Utf8Reader{at, end}.length());
        return at < end ? decode(at, Utf8Reader{at, end}.length()) : 0;
    }
    void skip(int count) {
        for (int k = 0; k < count && p < end; ++k)
            p += std::max(1, length());
    }
};

// Reads the weight at the reader and moves past it (two characters for "ch").
template <typename Reader> Weight take(Reader& r) {
    const char32_t c = r.peek(0);
    if (isC(c) && isH(r.peek(1))) {
        r.skip(2);
        return {ChRank, 0};
    }
    r.skip(1);
    return weightOf(c);
}

template <typename Reader> int compareWith(Reader a, Reader b) {
    int secondary = 0;
    while (!a.atEnd() && !b.atEnd()) {
        const Weight wa = take(a);
        const Weight wb = take(b);
        if (wa.primary != wb.primary)
            return wa.primary < wb.primary ? -1 : 1;
        if (secondary == 0 && wa.secondary != wb.secondary)
            secondary = wa.secondary < wb.secondary ? -1 : 1;
    }
    if (!a.atEnd())
        return 1;
    if (!b.atEnd())
        return -1;
    return secondary;
}

int xCompare(void*, int lengthA, const void* a, int lengthB, const void* b) {
    // Equal bytes are equal text: the common case when grouping and joining.
    if (lengthA == lengthB && std::memcmp(a, b, static_cast<size_t>(lengthA)) == 0)
        return 0;
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    return compareWith(Utf8Reader{pa, pa + lengthA}, Utf8Reader{pb, pb + lengthB});
}

} // namespace

int CzechCollation::compare(QStringView a, QStringView b) {
    return compareWith(Utf16Reader{a}, Utf16Reader{b});
}

QByteArray CzechCollation::primaryKey(QStringView text) {
    QByteArray key;
    key.reserve(text.size() * 4);
    Utf16Reader reader{text};
    while (!reader.atEnd()) {
        const qint32 primary = take(reader).primary;
        key.append(reinterpret_cast<const char*>(&primary), sizeof primary);
    }
    return key;
}

namespace {
char* putWeight(char* at, int weight) {
    at[0] = static_cast<char>((weight >> 16) & 0xFF);
    at[1] = static_cast<char>((weight >> 8) & 0xFF);
    at[2] = static_cast<char>(weight & 0xFF);
    return at + 3;
}
} // namespace

// The primary weights, a terminator below every weight, then the secondary weights: the
// comparison decides by the primary weights first (a text that runs out first is smaller)
// and by the first secondary difference only when the primary weights are all equal.
// Weights are below 2^24 (100000 + a code point at most) and primary ones at least 1.
// A byte gives at most one weight; the secondary ones wait in a buffer of their own.
char* CzechCollation::writeSortKey(QByteArrayView utf8, char* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    Utf8Reader reader{p, p + utf8.size()};
    const size_t most = static_cast<size_t>(utf8.size()) * 3;
    char small[384];
    std::unique_ptr<char[]> large;
    char* secondary = most <= sizeof small ? small : (large = std::make_unique<char[]>(most)).get();
    char* primaryAt = out;
    char* secondaryAt = secondary;
    while (!reader.atEnd()) {
        const Weight w = take(reader);
        primaryAt = putWeight(primaryAt, w.primary);
        secondaryAt = putWeight(secondaryAt, w.secondary);
    }
    primaryAt = putWeight(primaryAt, 0);
    const size_t secondaryLength = static_cast<size_t>(secondaryAt - secondary);
    if (secondaryLength > 0)
        std::memcpy(primaryAt, secondary, secondaryLength);
    return primaryAt + secondaryLength;
}

QByteArray CzechCollation::sortKey(QByteArrayView utf8) {
    QByteArray key(static_cast<qsizetype>(sortKeyBound(static_cast<size_t>(utf8.size()))),
                   Qt::Uninitialized);
    key.truncate(writeSortKey(utf8, key.data()) - key.data());
    return key;
}

void CzechCollation::install(sqlite3* db) {
    sqlite3_create_collation_v2(db, "czech", SQLITE_UTF8, nullptr, xCompare, nullptr);
}
