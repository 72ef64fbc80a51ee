// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CzechText.h"

// Upper-cases Czech text and pads, strips or completes strings. The string version passes each
// UTF-16 unit through the character version, and the other functions stand alone. None of them
// keeps state; each returns a new string or the text it was given.
QChar VelkePismenoCZ(QChar c) {
    const char16_t u = c.unicode();
    // Small ASCII letters lie 32 above their capitals: 'a' (97) becomes 'A' (65).
    if (u >= 'a' && u <= 'z')
        return QChar(char16_t(u - 32));
    switch (u) {
    case u'š':
        return QChar(u'Š');
    case u'ť':
        return QChar(u'Ť');
    case u'ž':
        return QChar(u'Ž');
    case u'á':
        return QChar(u'Á');
    case u'č':
        return QChar(u'Č');
    case u'é':
        return QChar(u'É');
    case u'ě':
        return QChar(u'Ě');
    case u'í':
        return QChar(u'Í');
    case u'ď':
        return QChar(u'Ď');
    case u'ň':
        return QChar(u'Ň');
    case u'ó':
        return QChar(u'Ó');
    case u'ř':
        return QChar(u'Ř');
    case u'ů':
        return QChar(u'Ů');
    case u'ú':
        return QChar(u'Ú');
    case u'ý':
        return QChar(u'Ý');
    case u'ľ':
        return QChar(u'Ľ');
    case u'ĺ':
        return QChar(u'Ĺ');
    default:
        return c;
    }
}

QString VelkaPismenaCZ(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        c = VelkePismenoCZ(c);
    return out;
}

QString DoplnZlevaMezerami(const QString& text, int width) {
    // The comparison keeps the fill count positive: "abc" at width 5 gets two spaces, while a zero
    // or negative width returns the text unchanged.
    return text.size() < width ? QString(width - text.size(), QLatin1Char(' ')) + text : text;
}

QString DoplnZpravaMezerami(const QString& text, int width) {
    return text.size() < width ? text + QString(width - text.size(), QLatin1Char(' ')) : text;
}

QString DoplnZlevaNulami(const QString& text, int width) {
    // The text is not read as a number, so a sign ends up behind the zeros: "-5" at width 4
    // becomes "00-5".
    return text.size() < width ? QString(width - text.size(), QLatin1Char('0')) + text : text;
}

QString OdstranMezery(const QString& text) {
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

QString PridejLomitko(const QString& path) {
    // An empty path stays empty, because a lone "/" would name the root directory.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path;
    return path + QLatin1Char('/');
}
