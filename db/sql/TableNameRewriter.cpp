// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/TableNameRewriter.h"

#include "db/sql/SqlTokenizer.h"

#include <sqlite3.h>

namespace {

using Kind = SqlToken::Kind;

// The next token that is not white space, from i on; -1 when none.
qsizetype nextSolid(const QList<SqlToken>& tokens, qsizetype i) {
    while (i < tokens.size() && tokens[i].kind == Kind::Space)
        ++i;
    return i < tokens.size() ? i : -1;
}

// Walks back from i over white space. Gives -1 when nothing solid lies before, and takes -1
// itself, so a caller at the first token can pass i - 1.
qsizetype previousSolid(const QList<SqlToken>& tokens, qsizetype i) {
    while (i >= 0 && tokens[i].kind == Kind::Space)
        --i;
    return i;
}

// An index outside the list gives false, so callers may pass -1 or a position past the last token
// unchecked.
bool isDot(const QList<SqlToken>& tokens, qsizetype i) {
    return i >= 0 && i < tokens.size() && tokens[i].kind == Kind::Operator &&
           tokens[i].text == QLatin1String(".");
}

bool isKeyword(const QString& word) {
    const QByteArray utf8 = word.toUtf8();
    return sqlite3_keyword_check(utf8.constData(), static_cast<int>(utf8.size())) != 0;
}

bool isWord(const SqlToken& token, QLatin1StringView word) {
    return token.kind == Kind::Word && token.text.compare(word, Qt::CaseInsensitive) == 0;
}

// True when the name at i, followed by "(", stands where SQL wants a table with its column
// list rather than a function: INSERT INTO T (...), CREATE INDEX ... ON T (...).
bool tableWithColumns(const QList<SqlToken>& tokens, qsizetype i) {
    const qsizetype before = previousSolid(tokens, i - 1);
    if (before < 0)
        return false;
    if (isWord(tokens[before], QLatin1StringView("INTO")))
        return true;
    if (!isWord(tokens[before], QLatin1StringView("ON")))
        return false;
    // ON also opens a join condition: in JOIN B ON F(x) the F is a function. So ON counts only
    // when the statement starts with CREATE and has INDEX before the ON, as in CREATE UNIQUE INDEX
    // I ON T (C).
    const qsizetype first = nextSolid(tokens, 0);
    if (first < 0 || !isWord(tokens[first], QLatin1StringView("CREATE")))
        return false;
    for (qsizetype k = first + 1; k < before; ++k) {
        if (isWord(tokens[k], QLatin1StringView("INDEX")))
            return true;
    }
    return false;
}

} // namespace

// Keeps each file once, in the order of first mention; the file name, compared exactly, decides
// what is the same table.
void TableNameRewriter::note(QList<TableDirectory::Entry>& list,
                             const TableDirectory::Entry& entry) {
    for (const auto& known : list) {
        if (known.fileName == entry.fileName)
            return;
    }
    list.append(entry);
}

QString TableNameRewriter::rewrite(const QString& sql) {
    m_named.clear();
    m_possible.clear();
    const QList<SqlToken> tokens = tokenizeSql(sql);
    QString out;
    out.reserve(sql.size() + 16);
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const SqlToken& token = tokens[i];
        // A name after a dot, such as C in T.C, is not a table name on its own, so it is copied as
        // written.
        const bool qualified = isDot(tokens, previousSolid(tokens, i - 1));
        if (!token.isName() || qualified) {
            out += token.text;
            continue;
        }
        // NAME.dbf, written as three adjacent tokens.
        if (token.kind == Kind::Word && isDot(tokens, i + 1) && i + 2 < tokens.size() &&
            tokens[i + 2].kind == Kind::Word) {
            // T.dbf arrives as T, dot, dbf, and i skips the last two. T.C comes here too, but
            // without a table extension it falls through: T is then treated as a bare name and C
            // as a qualified one.
            const QString file = token.text + QLatin1Char('.') + tokens[i + 2].text;
            if (const auto entry = m_directory.byFileName(file);
                entry && TableDirectory::hasTableExtension(file)) {
                out += quoteSqlName(entry->tableName);
                note(m_named, *entry);
                i += 2;
                continue;
            }
        }
        if (token.kind == Kind::Quoted) {
            // The file name is tried before the table name; when neither is known, the token falls
            // through to the plain copy.
            const QString name = token.name();
            auto entry = m_directory.byFileName(name);
            if (!entry)
                entry = m_directory.byTableName(name);
            if (entry) {
                out += quoteSqlName(entry->tableName);
                note(m_named, *entry);
                continue;
            }
        } else if (!isKeyword(token.text)) {
            // A bracket after the name means a function call, even if a table has that name,
            // unless the place calls for a table with its columns.
            const qsizetype after = nextSolid(tokens, i + 1);
            const bool call = after >= 0 && tokens[after].text == QLatin1String("(") &&
                              !tableWithColumns(tokens, i);
            if (const auto entry = m_directory.byTableName(token.text); entry && !call) {
                note(m_possible, *entry);
                // SQLite folds ASCII case only: spell the name as the table does.
                if (token.text != entry->tableName)
                    out += quoteSqlName(entry->tableName);
                else
                    out += token.text;
                continue;
            }
        }
        out += token.text;
    }
    return out;
}
