// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/ResultStatements.h"

#include "db/sql/SqlTokenizer.h"

namespace {

// Makes a query start at a later row by appending a clause to its text: the tokens are trimmed,
// searched for an outer LIMIT, then joined again.
bool isWord(const SqlToken& token, const char* word) {
    return token.kind == SqlToken::Kind::Word &&
           token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The tokens of a statement without its trailing semicolons, spaces and comments.
QList<SqlToken> trimmed(const QString& sql) {
    QList<SqlToken> tokens = tokenizeSql(sql);
    // A semicolon left at the end would cut the appended clause off from the statement.
    while (!tokens.isEmpty() && (tokens.back().kind == SqlToken::Kind::Semicolon ||
                                 tokens.back().kind == SqlToken::Kind::Space))
        tokens.removeLast();
    return tokens;
}

// Calls visit(index, token) for every token outside parentheses.
template <typename Visit> void outerTokens(const QList<SqlToken>& tokens, Visit&& visit) {
    int depth = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        // In "select * from (select a from t limit 5)" the limit sits at depth 1, so it is not
        // visited.
        if (tokens[i].text == QLatin1String("("))
            ++depth;
        else if (tokens[i].text == QLatin1String(")"))
            --depth;
        else if (depth == 0)
            visit(i, tokens[i]);
    }
}

} // namespace

namespace ResultStatements {

std::optional<QString> fromRow(const QString& sql, qint64 row) {
    const QList<SqlToken> tokens = trimmed(sql);
    bool limited = false;
    outerTokens(tokens,
                [&](qsizetype, const SqlToken& t) { limited = limited || isWord(t, "limit"); });
    if (limited)
        return std::nullopt;
    QString text;
    for (const SqlToken& token : tokens)
        text += token.text;
    // SQLite's grammar allows OFFSET only after LIMIT, and a negative limit means no upper bound;
    // row 200 gives "limit -1 offset 200".
    return text + QStringLiteral("\nlimit -1 offset %1").arg(row);
}

} // namespace ResultStatements
