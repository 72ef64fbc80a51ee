#include "db/sql/CzechCollation.h"

#include <QChar>
#include <QString>

#include <array>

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

bool isC(QChar c) {
    return c == QLatin1Char('c') || c == QLatin1Char('C');
}
bool isH(QChar c) {
    return c == QLatin1Char('h') || c == QLatin1Char('H');
}

// Reads the weight at i and moves past it (two characters for "ch").
Weight take(QStringView s, qsizetype& i) {
    const QChar c = s[i];
    if (isC(c) && i + 1 < s.size() && isH(s[i + 1])) {
        i += 2;
        return {ChRank, 0};
    }
    ++i;
    const char16_t code = c.unicode();
    if (code < TableSize)
        return table()[code];
    return {100000 + code, 0};
}

int xCompare(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return CzechCollation::compare(QStringView(static_cast<const char16_t*>(a), lengthA / 2),
                                   QStringView(static_cast<const char16_t*>(b), lengthB / 2));
}

} // namespace

int CzechCollation::compare(QStringView a, QStringView b) {
    qsizetype i = 0;
    qsizetype j = 0;
    int secondary = 0;
    while (i < a.size() && j < b.size()) {
        const Weight wa = take(a, i);
        const Weight wb = take(b, j);
        if (wa.primary != wb.primary)
            return wa.primary < wb.primary ? -1 : 1;
        if (secondary == 0 && wa.secondary != wb.secondary)
            secondary = wa.secondary < wb.secondary ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return secondary;
}

void CzechCollation::install(sqlite3* db) {
    sqlite3_create_collation_v2(db, "czech", SQLITE_UTF16, nullptr, xCompare, nullptr);
}
