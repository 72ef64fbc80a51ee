// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/SqlTokenizer.h"

namespace {

// Cuts SQL text into tokens without dropping a character, and quotes and unquotes names.
// tokenizeSql looks at the character at its position, chooses a kind and lets one of the end
// finders say where the token stops; the next token starts there. Each branch moves on by at least
// one character, so the loop ends for any input.
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') ||
           c.unicode() > 0x7f;
}

// The end of a quoted piece starting at i (the closing quote doubled inside is text).
qsizetype quotedEnd(QStringView sql, qsizetype i, QChar close) {
    qsizetype j = i + 1;
    while (j < sql.size()) {
        if (sql[j] == close) {
            // A doubled quote is skipped as a pair: in 'a''b' the scan passes the two in the
            // middle and ends after the sixth character. A closing bracket has no such escape.
            if (close != QLatin1Char(']') && j + 1 < sql.size() && sql[j + 1] == close) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return sql.size(); // unterminated: SQLite reports it
}

qsizetype spaceEnd(QStringView sql, qsizetype i) {
    const QChar c = sql[i];
    if (c == QLatin1Char('-') && sql.mid(i).startsWith(u"--")) {
        const qsizetype nl = sql.indexOf(QLatin1Char('\n'), i);
        return nl < 0 ? sql.size() : nl + 1;
    }
    if (c == QLatin1Char('/') && sql.mid(i).startsWith(u"/*")) {
        const qsizetype end = sql.indexOf(u"*/", i + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    if (c.isSpace()) {
        qsizetype j = i;
        while (j < sql.size() && sql[j].isSpace())
            ++j;
        return j;
    }
    // Returning i unchanged tells tokenizeSql that no space or comment starts here.
    return i;
}

qsizetype wordEnd(QStringView sql, qsizetype i) {
    while (i < sql.size() && isNameChar(sql[i]))
        ++i;
    return i;
}

// Must be called with i past the first character, since it looks back at i - 1. A sign belongs to
// the number only right after an e: "1e-5" is one token, "1-5" stops after the 1.
qsizetype numberEnd(QStringView sql, qsizetype i) {
    while (i < sql.size() &&
           (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('.') || sql[i] == QLatin1Char('_') ||
            ((sql[i] == QLatin1Char('+') || sql[i] == QLatin1Char('-')) &&
             (sql[i - 1] == QLatin1Char('e') || sql[i - 1] == QLatin1Char('E')))))
        ++i;
    return i;
}

} // namespace

QString SqlToken::name() const {
    if (kind != Kind::Quoted || text.size() < 2)
        return text;
    const QChar open = text.front();
    const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
    // An unterminated name has no closing quote to drop, so only the opening one goes.
    QString inner = text.mid(1, text.size() - (text.back() == close ? 2 : 1));
    if (open != QLatin1Char('['))
        inner.replace(QString(2, close), QString(close));
    return inner;
}

QList<SqlToken> tokenizeSql(QStringView sql) {
    QList<SqlToken> tokens;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        SqlToken::Kind kind = SqlToken::Kind::Operator;
        // Comments are tried first, or their opening marks would be read as operators.
        qsizetype end = spaceEnd(sql, i);
        if (end > i) {
            kind = SqlToken::Kind::Space;
        } else if (c == QLatin1Char('\'')) {
            kind = SqlToken::Kind::String;
            end = quotedEnd(sql, i, c);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            kind = SqlToken::Kind::Quoted;
            end = quotedEnd(sql, i, c);
        } else if (c == QLatin1Char('[')) {
            kind = SqlToken::Kind::Quoted;
            end = quotedEnd(sql, i, QLatin1Char(']'));
        } else if (c.isDigit() ||
                   (c == QLatin1Char('.') && i + 1 < sql.size() && sql[i + 1].isDigit())) {
            kind = SqlToken::Kind::Number;
            end = numberEnd(sql, i + 1);
        } else if ((c == QLatin1Char(':') || c == QLatin1Char('@') || c == QLatin1Char('$') ||
                    c == QLatin1Char('?')) &&
                   (c == QLatin1Char('?') || (i + 1 < sql.size() && isNameChar(sql[i + 1])))) {
            kind = SqlToken::Kind::Parameter;
            end = wordEnd(sql, i + 1);
        } else if (isNameChar(c)) {
            kind = SqlToken::Kind::Word;
            end = wordEnd(sql, i);
        } else if (c == QLatin1Char(';')) {
            kind = SqlToken::Kind::Semicolon;
            end = i + 1;
        } else {
            static const QStringView pairs[] = {u"||", u"<=", u">=", u"<>", u"!=",
                                                u"==", u"<<", u">>", u"->"};
            end = i + 1;
            for (QStringView p : pairs) {
                if (sql.mid(i).startsWith(p))
                    end = i + 2;
            }
        }
        tokens.append(SqlToken{kind, sql.mid(i, end - i).toString()});
        i = end;
    }
    return tokens;
}

// The reverse of SqlToken::name for a quoted name: inner quotes are doubled before the outer ones
// are added, or those would be doubled as well.
QString quoteSqlName(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
