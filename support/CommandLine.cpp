// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CommandLine.h"

#include <algorithm>

namespace CommandLine {

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// Characters a backslash escapes inside double quotes.
bool escapableInDoubleQuotes(QChar c) {
    return c == QLatin1Char('$') || c == QLatin1Char('`') || c == QLatin1Char('"') ||
           c == QLatin1Char('\\') || c == QLatin1Char('\n');
}

bool needsNoQuoting(QChar c) {
    // Letters and digits of any script pass along with these marks; a character outside both sets
    // sends the whole word into quotes.
    static const QString plain = QStringLiteral("_@%+=:,./-");
    return c.isLetterOrNumber() || plain.contains(c);
}

} // namespace

QStringList split(const QString& line) {
    enum class Quote { None, Single, Double };
    QStringList words;
    QString word;
    // Kept apart from word, because an empty pair of quotes starts a word that has no characters:
    // a '' gives "a" and "".
    bool inWord = false;
    Quote quote = Quote::None;
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line[i];
        const bool hasNext = i + 1 < n;
        switch (quote) {
        case Quote::Single:
            if (c == QLatin1Char('\''))
                quote = Quote::None;
            else
                word += c;
            break;
        case Quote::Double:
            if (c == QLatin1Char('"')) {
                quote = Quote::None;
            } else if (c == QLatin1Char('\\') && hasNext && escapableInDoubleQuotes(line[i + 1])) {
                // The backslash is dropped and the next character kept, except a line end, which
                // vanishes too. Before other characters the backslash stays, as "\n" typed as two
                // characters does.
                if (line[++i] != QLatin1Char('\n'))
                    word += line[i];
            } else {
                word += c;
            }
            break;
        case Quote::None:
            if (isBlank(c)) {
                if (inWord)
                    words << word;
                word.clear();
                inWord = false;
                break;
            }
            if (c == QLatin1Char('\'')) {
                quote = Quote::Single;
            } else if (c == QLatin1Char('"')) {
                quote = Quote::Double;
            } else if (c == QLatin1Char('\\') && hasNext) {
                // A backslash before a line end joins the lines; else it keeps the character.
                if (line[++i] == QLatin1Char('\n'))
                    break;
                word += line[i];
            } else {
                word += c;
            }
            // Quotes do not end a word, so a'b c'd is the one word "ab cd". A joined line leaves
            // the switch earlier and starts no word.
            inWord = true;
            break;
        }
    }
    // The last word has no blank after it to store it.
    if (inWord)
        words << word;
    return words;
}

QString quote(const QString& word) {
    // all_of is true for an empty word, which must still be quoted or split() would lose it.
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), needsNoQuoting))
        return word;
    QString quoted = word;
    // A single quote cannot stand inside single quotes, so they are closed, an escaped one is
    // added and they reopen: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace CommandLine
