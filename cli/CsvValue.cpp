// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CsvValue.h"

#include "support/Amount.h"

#include <QByteArrayView>

#include <charconv>
#include <cmath>

namespace CsvValue {

namespace {

void appendInteger(qint64 value, std::string& out) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int number(std::string_view text, size_t at, size_t length) {
    int n = 0;
    for (size_t i = at; i < at + length; ++i)
        n = n * 10 + (text[i] - '0');
    return n;
}

// True when text starts with digits and the separators in the pattern's places ('9' for
// a digit).
bool shaped(std::string_view text, std::string_view pattern) {
    if (text.size() < pattern.size())
        return false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '9' ? !isDigit(text[i]) : text[i] != pattern[i])
            return false;
    }
    return true;
}

// "YYYY-MM-DD" at the start of ISO text, a day that exists: those ten characters are what
// the date prints as.
bool isoDate(std::string_view text) {
    if (!shaped(text, "9999-99-99"))
        return false;
    const int year = number(text, 0, 4);
    const int month = number(text, 5, 2);
    const int day = number(text, 8, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= Days[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool isoTime(std::string_view text) {
    return shaped(text, "99:99:99") && number(text, 0, 2) < 24 && number(text, 3, 2) < 60 &&
           number(text, 6, 2) < 60;
}

// Whether the text holds a character that makes a CSV value quoted: a plain loop, where
// find_first_of would look each character up in the set with a call of its own.
bool needsQuotes(std::string_view text) {
    for (const char c : text)
        if (c == ',' || c == '"' || c == '\n' || c == '\r')
            return true;
    return false;
}

void appendQuoted(std::string_view text, std::string& out) {
    if (!needsQuotes(text)) {
        out.append(text);
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// A real as CsvWriter prints it: the field's decimals, else 15 significant digits.
bool appendReal(const DatasetField& field, double value, std::string& out) {
    return field.decimals > 0 ? appendFixed(value, field.decimals, out) : appendGeneral(value, out);
}

} // namespace

bool appendFixed(double value, int decimals, std::string& out) {
    static constexpr double Powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (!std::isfinite(value) || decimals < 0 || decimals >= 16)
        return false;
    // Qt rounds an exact half away from zero where to_chars rounds it to even: such values
    // go Qt's way. Below 2^52 the scaled product shows every half exactly.
    const double scaled = std::fabs(value) * Powers[decimals];
    if (scaled >= 4503599627370496.0 || scaled - std::floor(scaled) == 0.5)
        return false;
    if (value == 0)
        value = 0; // Qt prints no sign on a negative zero
    char digits[64];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return false;
    out.append(digits, end);
    return true;
}

// A tie at the fifteenth digit needs a value that is exactly a decimal of sixteen digits,
// the last a 5; its shortest form is then that decimal. Other values round alike.
bool appendGeneral(double value, std::string& out) {
    if (!std::isfinite(value))
        return false;
    if (value == 0)
        value = 0;
    char digits[64];
    const auto shortest =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific);
    if (shortest.ec != std::errc())
        return false;
    int significant = 0;
    char last = '0';
    for (const char* p = digits; p < shortest.ptr && *p != 'e'; ++p) {
        if (isDigit(*p)) {
            ++significant;
            last = *p;
        }
    }
    if (significant == 16 && last == '5')
        return false;
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    if (error != std::errc())
        return false;
    out.append(digits, end);
    return true;
}

void appendAmount(qint64 count, std::string& out) {
    const bool negative = count < 0;
    const quint64 magnitude =
        negative ? quint64(0) - static_cast<quint64>(count) : static_cast<quint64>(count);
    const quint64 scale = static_cast<quint64>(Amount::Scale);
    if (negative)
        out += '-';
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude / scale).ptr;
    out.append(digits, end);
    quint64 fraction = magnitude % scale;
    if (fraction == 0)
        return;
    char decimals[4];
    for (int i = 3; i >= 0; --i, fraction /= 10)
        decimals[i] = static_cast<char>('0' + fraction % 10);
    int length = 4;
    while (decimals[length - 1] == '0')
        --length;
    out += '.';
    out.append(decimals, static_cast<size_t>(length));
}

bool append(const DatasetField& field, const TypedValue& value, std::string& out) {
    using Kind = TypedValue::Kind;
    const size_t before = out.size();
    const auto refuse = [&] {
        out.resize(before);
        return false;
    };
    switch (value.kind) {
    case Kind::Null:
        return true;
    case Kind::Other:
        return false;
    default:
        break;
    }
    const bool numeric = value.kind == Kind::Integer || value.kind == Kind::Real;
    switch (field.type) {
    case FieldType::Currency:
    case FieldType::BCD: {
        if (value.kind == Kind::Integer) {
            qint64 count = 0;
            if (__builtin_mul_overflow(value.integer, Amount::Scale, &count))
                return false;
            appendAmount(count, out);
            return true;
        }
        if (value.kind == Kind::Real) {
            const double scaled = std::round(value.real * static_cast<double>(Amount::Scale));
            if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
                return false; // the amount's own error
            appendAmount(static_cast<qint64>(scaled), out);
            return true;
        }
        break;
    }
    case FieldType::Float:
        if (numeric) {
            const double real =
                value.kind == Kind::Integer ? static_cast<double>(value.integer) : value.real;
            return appendReal(field, real, out) || refuse();
        }
        break;
    case FieldType::Boolean:
        if (numeric) {
            const bool set =
                value.kind == Kind::Integer ? value.integer != 0 : std::trunc(value.real) != 0;
            out += set ? 'T' : 'F';
            return true;
        }
        break;
    case FieldType::Date:
        if (value.kind == Kind::Text) {
            if (!isoDate(value.text))
                return false;
            out.append(value.text.substr(0, 10));
            return true;
        }
        break;
    case FieldType::Time:
        if (value.kind == Kind::Text) {
            if (!isoTime(value.text))
                return false;
            out.append(value.text.substr(0, 8));
            return true;
        }
        break;
    case FieldType::DateTime:
        return false;
    default:
        break;
    }
    // The value by its own kind (a column's values need not all be of its type).
    switch (value.kind) {
    case Kind::Integer:
        appendInteger(value.integer, out);
        return true;
    case Kind::Real:
        return appendReal(field, value.real, out) || refuse();
    case Kind::Text:
        // QString drops a leading byte order mark and replaces bytes that are no UTF-8.
        if (value.text.starts_with("\xEF\xBB\xBF") ||
            !QByteArrayView(value.text.data(), static_cast<qsizetype>(value.text.size()))
                 .isValidUtf8())
            return false;
        appendQuoted(value.text, out);
        return true;
    default:
        return false;
    }
}

} // namespace CsvValue
