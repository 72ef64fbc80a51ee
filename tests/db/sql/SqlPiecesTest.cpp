// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/CzechCollation.h"
#include "db/sql/SqlTokenizer.h"

#include <gtest/gtest.h>

namespace {

TEST(CzechCollationTest, OrdersPairs) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int expected;
    };
    const Case cases[] = {
        {u"a", u"á", -1},    {u"áb", u"ac", -1}, {u"c", u"č", -1},  {u"čz", u"d", -1},
        {u"hz", u"ch", -1},  {u"ch", u"i", -1},  {u"Ch", u"cH", 0}, {u"NOVÁK", u"novák", 0},
        {u"ř", u"rz", 1},    {u"ž", u"zz", 1},   {u"9", u"a", -1},  {u" x", u"a", -1},
        {u"ab", u"abc", -1}, {u"e", u"ě", -1},   {u"ů", u"v", -1},  {u"", u"", 0},
    };
    for (const Case& c : cases) {
        const int got = CzechCollation::compare(QStringView(c.a), QStringView(c.b));
        EXPECT_EQ((got > 0) - (got < 0), c.expected)
            << QString::fromUtf16(c.a).toStdString() << " vs "
            << QString::fromUtf16(c.b).toStdString();
        const int back = CzechCollation::compare(QStringView(c.b), QStringView(c.a));
        EXPECT_EQ((back > 0) - (back < 0), -c.expected);
    }
}

TEST(CzechCollationTest, SortKeysOrderAsTheComparison) {
    const char16_t* const words[] = {
        u"",    u" x",  u"9",     u"a",       u"A",     u"á",     u"áb", u"ab",
        u"abc", u"ac",  u"c",     u"C",       u"č",     u"čz",    u"ch", u"Ch",
        u"cH",  u"hz",  u"i",     u"novák",   u"NOVÁK", u"Novak", u"r",  u"ř",
        u"rz",  u"ž",   u"zz",    u"e",       u"ě",     u"ů",     u"v",  u"1. máj",
        u"Ďas", u"Dub", u"chata", u"Chalupa", u"cihla", u"ß",     u"€",  u"😀",
    };
    for (const char16_t* a : words) {
        for (const char16_t* b : words) {
            const QString ta = QString::fromUtf16(a);
            const QString tb = QString::fromUtf16(b);
            const int expected = CzechCollation::compare(ta, tb);
            const QByteArray ka = CzechCollation::sortKey(ta.toUtf8());
            const QByteArray kb = CzechCollation::sortKey(tb.toUtf8());
            const int got = ka < kb ? -1 : kb < ka ? 1 : 0;
            EXPECT_EQ(got, (expected > 0) - (expected < 0))
                << ta.toStdString() << " vs " << tb.toStdString();
        }
    }
}

TEST(SqlTokenizerTest, KeepsTheTextAndFindsTheKinds) {
    const QString sql = QStringLiteral(
        "select 'it''s a.dbf', \"x\"\"y\", [z w] from a.dbf /* c */ -- d\n where n >= :p;");
    const QList<SqlToken> tokens = tokenizeSql(sql);
    QString joined;
    QList<SqlToken::Kind> kinds;
    for (const SqlToken& t : tokens) {
        joined += t.text;
        if (t.kind != SqlToken::Kind::Space)
            kinds.append(t.kind);
    }
    EXPECT_EQ(joined, sql);
    using K = SqlToken::Kind;
    EXPECT_EQ(kinds, QList<K>({K::Word, K::String, K::Operator, K::Quoted, K::Operator, K::Quoted,
                               K::Word, K::Word, K::Operator, K::Word, K::Word, K::Word,
                               K::Operator, K::Parameter, K::Semicolon}));
    EXPECT_EQ(tokens[5].name(), QStringLiteral("x\"y"));
    EXPECT_EQ(quoteSqlName(QStringLiteral("x\"y")), QStringLiteral("\"x\"\"y\""));
}

} // namespace
