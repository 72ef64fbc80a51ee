#include "sheet/model/NumberFormat.h"

#include <QStringList>

#include <cmath>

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

QString formatSection(double value, const Section& s, const QLocale& locale) {
    if (s.percent)
        value *= 100;
    const double scale = std::pow(10.0, s.decimals);
    if (std::fabs(value) * scale < 1e15) // halves away from zero, as spreadsheets show them
        value = std::round(value * scale) / scale;
    if (value == 0)
        value = 0; // no "-0"
    QLocale shown = locale;
    shown.setNumberOptions(s.grouping ? QLocale::DefaultNumberOptions
                                      : QLocale::OmitGroupSeparator);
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

} // namespace

namespace NumberFormat {

QString general(double value, const QLocale& locale) {
    if (std::isnan(value) || std::isinf(value))
        return QStringLiteral("#NUM!");
    QLocale shown = locale;
    shown.setNumberOptions(QLocale::OmitGroupSeparator);
    if (value == std::trunc(value) && std::fabs(value) < 1e11)
        return shown.toString(static_cast<qlonglong>(value));
    return shown.toString(value, 'g', 10);
}

QString format(double value, const QString& code, const QLocale& locale) {
    if (code.isEmpty() || code.compare(General, Qt::CaseInsensitive) == 0)
        return general(value, locale);
    const QStringList sections = splitSections(code);
    if (value < 0 && sections.size() > 1)
        return formatSection(-value, parseSection(sections[1]), locale);
    const Section s = parseSection(sections[0]);
    if (!s.hasDigits) // "@" and other codes without digits show the plain number
        return general(value, locale);
    return formatSection(value, s, locale);
}

} // namespace NumberFormat
