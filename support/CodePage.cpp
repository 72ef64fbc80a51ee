// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CodePage.h"

#include "support/CodePageTables.h"

#include <algorithm>
#include <array>

namespace {

// Gives the 128 UTF-16 units that stand for bytes 0x80 to 0xFF of a page. Utf8 has no such table
// and yields nullptr, so callers must deal with it before they index the result.
const char16_t* upperHalf(CodePage page) {
    using namespace codepage_tables;
    switch (page) {
    case CodePage::Cp1250:
        return kCp1250;
    case CodePage::Cp852:
        return kCp852;
    case CodePage::Cp866:
        return kCp866;
    case CodePage::Kamenicky:
        return kKamenicky;
    case CodePage::Cp1251:
        return kCp1251;
    case CodePage::Cp1252:
        return kCp1252;
    case CodePage::Cp437:
        return kCp437;
    case CodePage::Cp850:
        return kCp850;
    case CodePage::Iso8859_2:
        return kIso8859_2;
    case CodePage::Utf8:
        break;
    }
    return nullptr;
}

/// Reverse lookup of one code page's upper half, built once per page.
class Encoder {
public:
    // Pairs each character with its byte: table index 0 belongs to byte 0x80, index 127 to 0xFF.
    explicit Encoder(const char16_t* table) {
        for (int i = 0; i < 128; ++i)
            m_pairs[i] = {table[i], static_cast<char>(0x80 + i)};
        // encode() searches by halves and depends on this order by character.
        std::sort(m_pairs.begin(), m_pairs.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    char encode(char16_t c) const {
        if (c < 0x80)
            return static_cast<char>(c);
        // lower_bound finds the first entry not below c, which may be a different character or the
        // end, hence the comparison before the byte is used.
        auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), c,
                                   [](const auto& p, char16_t v) { return p.first < v; });
        return (it != m_pairs.end() && it->first == c) ? it->second : '?';
    }

private:
    std::array<std::pair<char16_t, char>, 128> m_pairs;
};

const Encoder& encoderFor(CodePage page) {
    // Indexed by the enum value, so the order here must match CodePage. Utf8 comes last there and
    // would index past the end. All nine encoders are built together on the first call.
    static const std::array<Encoder, 9> encoders = {
        Encoder(upperHalf(CodePage::Cp1250)),    Encoder(upperHalf(CodePage::Cp852)),
        Encoder(upperHalf(CodePage::Cp866)),     Encoder(upperHalf(CodePage::Kamenicky)),
        Encoder(upperHalf(CodePage::Cp1251)),    Encoder(upperHalf(CodePage::Cp1252)),
        Encoder(upperHalf(CodePage::Cp437)),     Encoder(upperHalf(CodePage::Cp850)),
        Encoder(upperHalf(CodePage::Iso8859_2)),
    };
    return encoders[static_cast<size_t>(page)];
}

/// The UTF-8 bytes of the upper half of one code page, built once per page.
struct Utf8Half {
    // Three bytes are enough for each entry, since a table entry is one 16-bit unit. The bytes
    // carry no terminator; length tells how many count.
    explicit Utf8Half(const char16_t* table) {
        for (int i = 0; i < 128; ++i) {
            const char16_t c = table[i];
            char* b = bytes[i];
            if (c < 0x80) {
                b[0] = static_cast<char>(c);
                length[i] = 1;
            } else if (c < 0x800) {
                // Two-byte form: U+010D gives 0xC4 0x8D.
                b[0] = static_cast<char>(0xC0 | (c >> 6));
                b[1] = static_cast<char>(0x80 | (c & 0x3F));
                length[i] = 2;
            } else {
                // Three-byte form: U+20AC gives 0xE2 0x82 0xAC.
                b[0] = static_cast<char>(0xE0 | (c >> 12));
                b[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                b[2] = static_cast<char>(0x80 | (c & 0x3F));
                length[i] = 3;
            }
        }
    }
    char bytes[128][3];
    unsigned char length[128];
};

const Utf8Half& utf8HalfFor(CodePage page) {
    // The same order rule as in encoderFor(): the position is the enum value, and Utf8 must not
    // get here.
    static const std::array<Utf8Half, 9> halves = {
        Utf8Half(upperHalf(CodePage::Cp1250)),    Utf8Half(upperHalf(CodePage::Cp852)),
        Utf8Half(upperHalf(CodePage::Cp866)),     Utf8Half(upperHalf(CodePage::Kamenicky)),
        Utf8Half(upperHalf(CodePage::Cp1251)),    Utf8Half(upperHalf(CodePage::Cp1252)),
        Utf8Half(upperHalf(CodePage::Cp437)),     Utf8Half(upperHalf(CodePage::Cp850)),
        Utf8Half(upperHalf(CodePage::Iso8859_2)),
    };
    return halves[static_cast<size_t>(page)];
}

} // namespace

bool appendUtf8(CodePage page, QByteArrayView bytes, std::string& out) {
    if (page == CodePage::Utf8) {
        // The whole input is checked before anything is appended, so a refusal leaves out
        // untouched.
        for (const char b : bytes) {
            if (static_cast<unsigned char>(b) >= 0x80)
                return false;
        }
        out.append(bytes.data(), static_cast<size_t>(bytes.size()));
        return true;
    }
    const Utf8Half& half = utf8HalfFor(page);
    const size_t start = out.size();
    // Grows to the worst case of three bytes for each input byte, so the loop can write without
    // checking room; the surplus is cut off afterwards. dst is taken after the resize because
    // growing may move the buffer.
    out.resize(start + static_cast<size_t>(bytes.size()) * 3);
    char* dst = out.data() + start;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            *dst++ = c;
        } else {
            const int i = b - 0x80;
            for (int k = 0; k < half.length[i]; ++k)
                *dst++ = half.bytes[i][k];
        }
    }
    out.resize(static_cast<size_t>(dst - out.data()));
    return true;
}

QString decodeText(CodePage page, QByteArrayView bytes) {
    if (page == CodePage::Utf8)
        return QString::fromUtf8(bytes);
    const char16_t* table = upperHalf(page);
    // Each byte becomes exactly one UTF-16 unit, so the length is known beforehand and every
    // position gets filled.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        dst[i] = QChar(b < 0x80 ? char16_t(b) : table[b - 0x80]);
    }
    return out;
}

namespace {
/// Writes the text in a single-byte page to dst (room for text.size() bytes); the count.
qsizetype encodeSingleByte(CodePage page, QStringView text, char* dst) {
    // The page must not be Utf8, which has no encoder; both callers branch off before this.
    const Encoder& enc = encoderFor(page);
    const char16_t* chars = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    qsizetype n = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i];
        if (c < 0x80) {
            dst[n++] = static_cast<char>(c);
            continue;
        }
        // A surrogate pair is one character the page cannot hold: one "?".
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(chars[i + 1]))
            ++i;
        // After a pair is skipped, c is still its high half, so pairs and lone halves alike give
        // "?". An "a", a pair and a "b" are four units but three bytes.
        dst[n++] = QChar::isSurrogate(c) ? '?' : enc.encode(c);
    }
    return n;
}
} // namespace

QByteArray encodeText(CodePage page, QStringView text) {
    if (page == CodePage::Utf8)
        return text.toUtf8();
    QByteArray out(text.size(), Qt::Uninitialized);
    // The count can fall below text.size() when pairs shrink to one byte, so the unwritten tail is
    // dropped.
    out.truncate(encodeSingleByte(page, text, out.data()));
    return out;
}

void appendEncoded(CodePage page, QStringView text, std::string& out) {
    if (page == CodePage::Utf8) {
        const QByteArray bytes = text.toUtf8();
        out.append(bytes.constData(), size_t(bytes.size()));
        return;
    }
    const size_t start = out.size();
    out.resize(start + size_t(text.size()));
    // The encoder runs while the argument is evaluated, so it writes into the full-size buffer
    // before the outer resize trims it.
    out.resize(start + size_t(encodeSingleByte(page, text, out.data() + start)));
}

// Each name given here must be one that codePageFromName() can read back.
QString codePageName(CodePage page) {
    switch (page) {
    case CodePage::Cp1250:
        return QStringLiteral("cp1250");
    case CodePage::Cp852:
        return QStringLiteral("cp852");
    case CodePage::Cp866:
        return QStringLiteral("cp866");
    case CodePage::Kamenicky:
        return QStringLiteral("kamenicky");
    case CodePage::Cp1251:
        return QStringLiteral("cp1251");
    case CodePage::Cp1252:
        return QStringLiteral("cp1252");
    case CodePage::Cp437:
        return QStringLiteral("cp437");
    case CodePage::Cp850:
        return QStringLiteral("cp850");
    case CodePage::Iso8859_2:
        return QStringLiteral("iso8859-2");
    case CodePage::Utf8:
        return QStringLiteral("utf-8");
    }
    return {};
}

std::optional<CodePage> codePageFromName(QStringView name) {
    QString n = name.trimmed().toString().toLower();
    // Separators go first, so "ISO-8859-2" becomes "iso88592" and "windows-1250" becomes
    // "windows1250".
    n.remove(QLatin1Char('-')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    // A prefix is cut only before a digit, so "cp1250" becomes "1250". What remains starts with
    // that digit, so no second prefix can match.
    for (const QString& prefix :
         {QStringLiteral("windows"), QStringLiteral("cp"), QStringLiteral("ansi"),
          QStringLiteral("oem"), QStringLiteral("ibm")})
        if (n.startsWith(prefix) && n.size() > prefix.size() && n[prefix.size()].isDigit())
            n = n.mid(prefix.size());
    // Keys must be written as the steps above leave a name: lower case, no separators, no page
    // prefix before a digit. A key like "cp1250" would never match.
    static const std::pair<const char*, CodePage> names[] = {
        {"1250", CodePage::Cp1250},        {"852", CodePage::Cp852},
        {"866", CodePage::Cp866},          {"kamenicky", CodePage::Kamenicky},
        {"895", CodePage::Kamenicky},      {"keybcs2", CodePage::Kamenicky},
        {"1251", CodePage::Cp1251},        {"1252", CodePage::Cp1252},
        {"437", CodePage::Cp437},          {"850", CodePage::Cp850},
        {"iso88592", CodePage::Iso8859_2}, {"88592", CodePage::Iso8859_2},
        {"latin2", CodePage::Iso8859_2},   {"utf8", CodePage::Utf8},
        {"65001", CodePage::Utf8},
    };
    for (const auto& [key, page] : names)
        if (n == QLatin1String(key))
            return page;
    return std::nullopt;
}
