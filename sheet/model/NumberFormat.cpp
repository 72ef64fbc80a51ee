// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/NumberFormat.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

/// One section of a format code, reduced to what the sheet shows.
struct Section {
    QString prefix;
    QString suffix;
    int decimals = 0;
    bool grouping = false;
    bool percent = false;
    bool hasDigits = false;
};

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
        (s.hasDigits ? s.suffix : s.prefix) += literal;
    }
    return s;
}

/// The locale twice, with and without digit grouping; built once per locale and thread,
/// since changing the options of a locale copies it.
struct Locales {
    QLocale base;
    QLocale grouped;
    QLocale plain;
    QString decimalPoint;
    QString groupSeparator;
    QString minus;
    bool westernDigits = true;
};

const Locales& localesFor(const QLocale& locale) {
    thread_local Locales cache{QLocale::c(), QLocale::c(), QLocale::c(), {}, {}, {}, true};
    thread_local bool ready = false;
    if (!ready || !(cache.base == locale)) {
        cache.base = cache.grouped = cache.plain = locale;
        cache.grouped.setNumberOptions(QLocale::DefaultNumberOptions);
        cache.plain.setNumberOptions(QLocale::OmitGroupSeparator);
        cache.decimalPoint = locale.decimalPoint();
        cache.groupSeparator = locale.groupSeparator();
        cache.minus = locale.negativeSign();
        cache.westernDigits = locale.zeroDigit() == QStringLiteral("0");
        ready = true;
    }
    return cache;
}

/// Fixed decimals written directly from the scaled whole number: much faster than the
/// general double conversion, and exact for the amounts a report holds.
QString fixedDecimals(std::int64_t scaled, int decimals, bool grouping, const Locales& l) {
    const bool negative = scaled < 0;
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    char16_t digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0 || count <= decimals);
    QString text;
    text.reserve(count + count / 3 + 4);
    if (negative)
        text += l.minus;
    for (int i = count - 1; i >= 0; --i) {
        text += QChar(digits[i]);
        const int position = i - decimals; // digits of the whole part still to come
        if (grouping && position > 0 && position % 3 == 0)
            text += l.groupSeparator;
        if (i == decimals && decimals > 0)
            text += l.decimalPoint;
    }
    return text;
}

QString formatSection(double value, const Section& s, const QLocale& locale) {
    if (s.percent)
        value *= 100;
    const double scale = std::pow(10.0, s.decimals);
    if (std::fabs(value) * scale < 1e15) // halves away from zero, as spreadsheets show them
        value = std::round(value * scale) / scale;
    if (value == 0)
        value = 0; // no "-0"
    const Locales& locales = localesFor(locale);
    if (locales.westernDigits && std::fabs(value) * scale < 1e15 && s.decimals <= 10)
        return s.prefix +
               fixedDecimals(static_cast<std::int64_t>(std::llround(value * scale)), s.decimals,
                             s.grouping, locales) +
               s.suffix;
    const QLocale& shown = s.grouping ? locales.grouped : locales.plain;
    return s.prefix + shown.toString(value, 'f', s.decimals) + s.suffix;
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

/// A format code read into its sections, kept for the codes met last.
struct Compiled {
    QString code;
    Section positive;
    std::optional<Section> negative;
};

const Compiled& compiled(const QString& code) {
    thread_local std::vector<Compiled> cache;
    for (const Compiled& c : cache)
        if (c.code == code)
            return c;
    if (cache.size() >= 16)
        cache.erase(cache.begin());
    const QStringList sections = splitSections(code);
    Compiled c{code, parseSection(sections[0]), std::nullopt};
    if (sections.size() > 1)
        c.negative = parseSection(sections[1]);
    cache.push_back(std::move(c));
    return cache.back();
}

} // namespace

namespace NumberFormat {

QString general(double value, const QLocale& locale) {
    if (std::isnan(value) || std::isinf(value))
        return QStringLiteral("#NUM!");
    const Locales& locales = localesFor(locale);
    const QLocale& shown = locales.plain;
    if (value == std::trunc(value) && std::fabs(value) < 1e11)
        return locales.westernDigits
                   ? fixedDecimals(static_cast<std::int64_t>(value), 0, false, locales)
                   : shown.toString(static_cast<qlonglong>(value));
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
        return fixedDecimals(count, decimals, false, locales);
    }
    return shown.toString(value, 'g', 10);
}

QString format(double value, const QString& code, const QLocale& locale) {
    if (code.isEmpty() || code.compare(General, Qt::CaseInsensitive) == 0)
        return general(value, locale);
    const Compiled& c = compiled(code);
    if (value < 0 && c.negative)
        return formatSection(-value, *c.negative, locale);
    const Section& s = c.positive;
    if (!s.hasDigits) // "@" and other codes without digits show the plain number
        return general(value, locale);
    return formatSection(value, s, locale);
}

} // namespace NumberFormat
