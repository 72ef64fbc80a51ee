// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/NumberFormat.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace NumberFormat {
/// One section of a format code, reduced to what the sheet shows.
struct Section {
    std::u16string prefix;
    std::u16string suffix;
    int decimals = 0;
    bool grouping = false;
    bool percent = false;
    bool hasDigits = false;
};
} // namespace NumberFormat

namespace {

using NumberFormat::Section;

std::u16string u16(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

void append(std::u16string& out, const QString& text) {
    out.append(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

bool isPlaceholder(QChar c) {
    return c == u'0' || c == u'#' || c == u'?';
}

Section parseSection(const QString& code) {
    Section s;
    bool afterPoint = false;
    bool digitsEnded = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        QString literal;
        if (c == u'"') {
            const qsizetype end = code.indexOf(u'"', i + 1);
            literal = code.mid(i + 1, (end < 0 ? code.size() : end) - i - 1);
            i = end < 0 ? code.size() : end;
        } else if (c == u'\\' && i + 1 < code.size()) {
            literal = code[++i];
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i);
            i = end < 0 ? code.size() : end; // colours and conditions are not shown
            continue;
        } else if (c == u'_' && i + 1 < code.size()) {
            ++i;
            literal = QStringLiteral(" ");
        } else if (c == u'*' && i + 1 < code.size()) {
            ++i;
            continue;
        } else if (isPlaceholder(c) && !digitsEnded) {
            s.hasDigits = true;
            if (afterPoint)
                ++s.decimals;
            continue;
        } else if (c == u'.' && s.hasDigits && !afterPoint && !digitsEnded) {
            afterPoint = true;
            continue;
        } else if (c == u',' && s.hasDigits && !afterPoint && !digitsEnded) {
            s.grouping = true;
            continue;
        } else {
            if (c == u'%')
                s.percent = true;
            literal = c;
        }
        if (s.hasDigits)
            digitsEnded = true;
        append(s.hasDigits ? s.suffix : s.prefix, literal);
    }
    return s;
}

} // namespace

/// The locale twice, with and without digit grouping, and its symbols: taken once, since
/// changing the options of a locale copies it.
struct NumberFormat::Locales {
    QLocale base;
    QLocale grouped;
    QLocale plain;
    std::u16string decimalPoint;
    std::u16string groupSeparator;
    std::u16string minus;
    bool westernDigits = true;

    explicit Locales(const QLocale& locale)
        : base(locale), grouped(locale), plain(locale), decimalPoint(u16(locale.decimalPoint())),
          groupSeparator(u16(locale.groupSeparator())), minus(u16(locale.negativeSign())),
          westernDigits(locale.zeroDigit() == QStringLiteral("0")) {
        grouped.setNumberOptions(QLocale::DefaultNumberOptions);
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
    }
};

namespace {

using Locales = NumberFormat::Locales;

/// The locale's symbols, kept per thread for the locale met last.
const Locales& localesFor(const QLocale& locale) {
    thread_local std::optional<Locales> cache;
    if (!cache || !(cache->base == locale))
        cache.emplace(locale);
    return *cache;
}

/// Fixed decimals written directly from the scaled whole number: much faster than the
/// general double conversion, and exact for the amounts a report holds.
void fixedDecimals(std::int64_t scaled, int decimals, bool grouping, const Locales& l,
                   std::u16string& out) {
    const bool negative = scaled < 0;
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    char16_t digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0 || count <= decimals);
    if (negative)
        out += l.minus;
    for (int i = count - 1; i >= 0; --i) {
        out += digits[i];
        const int position = i - decimals; // digits of the whole part still to come
        if (grouping && position > 0 && position % 3 == 0)
            out += l.groupSeparator;
        if (i == decimals && decimals > 0)
            out += l.decimalPoint;
    }
}

void formatSection(double value, const Section& s, const Locales& locales, std::u16string& out) {
    if (s.percent)
        value *= 100;
    const double scale = std::pow(10.0, s.decimals);
    if (std::fabs(value) * scale < 1e15) // halves away from zero, as spreadsheets show them
        value = std::round(value * scale) / scale;
    if (value == 0)
        value = 0; // no "-0"
    out += s.prefix;
    if (locales.westernDigits && std::fabs(value) * scale < 1e15 && s.decimals <= 10) {
        fixedDecimals(static_cast<std::int64_t>(std::llround(value * scale)), s.decimals,
                      s.grouping, locales, out);
    } else {
        const QLocale& shown = s.grouping ? locales.grouped : locales.plain;
        append(out, shown.toString(value, 'f', s.decimals));
    }
    out += s.suffix;
}

QStringList splitSections(const QString& code) {
    QStringList sections;
    QString current;
    bool quoted = false;
    for (const QChar c : code) {
        if (c == u'"')
            quoted = !quoted;
        if (c == u';' && !quoted) {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

} // namespace

/// A format code read into its sections.
struct NumberFormat::Compiled {
    QString code;
    bool general = false;
    Section positive;
    std::optional<Section> negative;

    explicit Compiled(const QString& text) : code(text) {
        general = text.isEmpty() || text.compare(General, Qt::CaseInsensitive) == 0;
        if (general)
            return;
        const QStringList sections = splitSections(text);
        positive = parseSection(sections[0]);
        if (sections.size() > 1)
            negative = parseSection(sections[1]);
    }
};

namespace {

/// The format codes met last, kept per thread.
const NumberFormat::Compiled& compiled(const QString& code) {
    thread_local std::vector<NumberFormat::Compiled> cache;
    for (const NumberFormat::Compiled& c : cache)
        if (c.code == code)
            return c;
    if (cache.size() >= 16)
        cache.erase(cache.begin());
    cache.emplace_back(code);
    return cache.back();
}

void appendGeneral(double value, const Locales& locales, std::u16string& out) {
    if (std::isnan(value) || std::isinf(value)) {
        out += u"#NUM!";
        return;
    }
    const QLocale& shown = locales.plain;
    if (value == std::trunc(value) && std::fabs(value) < 1e11) {
        if (locales.westernDigits)
            fixedDecimals(static_cast<std::int64_t>(value), 0, false, locales, out);
        else
            append(out, shown.toString(static_cast<qlonglong>(value)));
        return;
    }
    // Numbers of at most four decimals (amounts) below a million: written directly, the
    // trailing zeros dropped; the same digits as ten significant ones would give.
    const double scaled = value * 10000;
    const double nearest = std::round(scaled);
    if (locales.westernDigits && std::fabs(value) < 1e6 &&
        std::fabs(scaled - nearest) <= 1e-7 * std::max(1.0, std::fabs(nearest))) {
        auto count = static_cast<std::int64_t>(nearest);
        int decimals = 4;
        while (decimals > 0 && count % 10 == 0) {
            count /= 10;
            --decimals;
        }
        fixedDecimals(count, decimals, false, locales, out);
        return;
    }
    append(out, shown.toString(value, 'g', 10));
}

void appendFormatted(double value, const NumberFormat::Compiled& c, const Locales& locales,
                     std::u16string& out) {
    if (c.general)
        return appendGeneral(value, locales, out);
    if (value < 0 && c.negative)
        return formatSection(-value, *c.negative, locales, out);
    if (!c.positive.hasDigits) // "@" and other codes without digits show the plain number
        return appendGeneral(value, locales, out);
    formatSection(value, c.positive, locales, out);
}

QString toQString(const std::u16string& text) {
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

} // namespace

NumberFormatter::NumberFormatter(const QString& code, const QLocale& locale)
    : m_code(std::make_shared<const NumberFormat::Compiled>(code)),
      m_locales(std::make_shared<const NumberFormat::Locales>(locale)) {}

void NumberFormatter::append(double value, std::u16string& out) const {
    appendFormatted(value, *m_code, *m_locales, out);
}

namespace NumberFormat {

QString general(double value, const QLocale& locale) {
    std::u16string out;
    appendGeneral(value, localesFor(locale), out);
    return toQString(out);
}

QString format(double value, const QString& code, const QLocale& locale) {
    std::u16string out;
    appendFormatted(value, compiled(code), localesFor(locale), out);
    return toQString(out);
}

} // namespace NumberFormat
