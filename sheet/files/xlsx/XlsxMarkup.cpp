// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xlsx/XlsxMarkup.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace XlsxMarkup {

// Appends numbers, escaped text and column letters to the caller's buffer, never clearing it, so
// calls can be chained to build up markup. The functions share no state. appendText() copies plain
// ASCII in runs and passes the rest on one character at a time, to appendCodePoint() for UTF-8 or
// to appendControl() for escapes.
void appendNumber(std::string& out, double value) {
    // The longest result, such as -1.234567890123456E-308, has 23 characters, so the conversion
    // cannot run out of room and its error code is not looked at.
    std::array<char, 40> buffer;
    char* const first = buffer.data();
    char* last;
    // Whole numbers below 10^15 print the same as integers, and that is the common case.
    if (value == std::trunc(value) && std::fabs(value) < 1e15 &&
        !(value == 0 && std::signbit(value)))
        last = std::to_chars(first, first + buffer.size(), static_cast<std::int64_t>(value)).ptr;
    else
        last =
            std::to_chars(first, first + buffer.size(), value, std::chars_format::general, 16).ptr;
    // std::to_chars writes a small "e": 1e+20 becomes 1E+20.
    for (char* p = first; p != last; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 'a' + 'A');
    out.append(first, last);
}

namespace {

// Two hex digits are enough, as only characters below 0x20 get here: a carriage return becomes
// _x000D_.
void appendControl(std::string& out, char16_t c) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    const char escaped[] = {'_', 'x', '0', '0', Hex[(c >> 4) & 0xF], Hex[c & 0xF], '_'};
    out.append(escaped, sizeof escaped);
}

// Has no one-byte form, so c must be 0x80 or more, as appendText() ensures. The branches write the
// leading bytes and the last line the final one, common to all lengths: U+20AC gives E2 82 AC.
void appendCodePoint(std::string& out, char32_t c) {
    if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (c & 0x3F));
}

} // namespace

void appendText(std::string& out, QStringView text, Controls controls) {
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p != end) {
        // A run of plain ASCII goes out in one piece.
        const char16_t* run = p;
        while (run != end && *run < 0x80 && *run >= 0x20 && *run != '&' && *run != '<' &&
               *run != '>')
            ++run;
        if (run != p) {
            const std::size_t at = out.size();
            // Grown once for the whole run, then filled in place.
            out.resize(at + std::size_t(run - p));
            for (char* o = out.data() + at; p != run; ++p, ++o)
                *o = static_cast<char>(*p);
            if (p == end)
                break;
        }
        const char16_t c = *p++;
        if (c >= 0x80) {
            char32_t code = c;
            // A high surrogate takes the next unit only if that is a low one: D83D DE00 gives
            // 0x10000 + 0xF400 + 0x200 = U+1F600. Otherwise the next unit stays unread and is
            // handled on its own.
            if (c >= 0xD800 && c < 0xDC00 && p != end && *p >= 0xDC00 && *p < 0xE000)
                code = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
            else if (c >= 0xD800 && c < 0xE000)
                code = 0xFFFD;
            appendCodePoint(out, code);
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c != '\t' && c != '\n' && controls == Controls::Escaped) {
            appendControl(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
}

void appendColumnName(std::string& out, int col) {
    std::array<char, 8> letters;
    std::size_t n = 0;
    // The letters have no zero digit, hence the col - 1: 26 gives Z and stops, 28 gives B, then A.
    // They come out last letter first and are appended in reverse, as "AB". A column below 1
    // appends nothing.
    for (; col > 0; col = (col - 1) / 26)
        letters[n++] = static_cast<char>('A' + (col - 1) % 26);
    while (n > 0)
        out += letters[--n];
}

} // namespace XlsxMarkup
