// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/CzechCollation.h"
#include "db/sql/ScanPlan.h"
#include "db/sql/SqlTokenizer.h"

#include <cmath>
#include <limits>
#include <variant>

#include <gtest/gtest.h>

namespace {

// Checks the small pieces of the SQL layer on their own, with no engine and no table file: the
// Czech ordering, the text form of a scan plan, the number test and the tokenizer. The two
// collation tests build on each other: the first holds compare to signs written by hand, the
// second takes compare as the measure for the sort keys. The plan and tokenizer tests rest on
// round trips, where what was encoded or split must come back unchanged.
TEST(CzechCollationTest, OrdersPairs) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int expected;
    };
    // An accent on a vowel decides only when the rest is equal: "a" comes before "á", yet "áb"
    // comes before "ac". The letters č, ř and ž stand on their own, so "ř" follows even "rz". The
    // pair "ch" counts as one letter between h and i, and case makes no difference at all.
    const Case cases[] = {
        {u"a", u"á", -1},    {u"áb", u"ac", -1}, {u"c", u"č", -1},  {u"čz", u"d", -1},
        {u"hz", u"ch", -1},  {u"ch", u"i", -1},  {u"Ch", u"cH", 0}, {u"NOVÁK", u"novák", 0},
        {u"ř", u"rz", 1},    {u"ž", u"zz", 1},   {u"9", u"a", -1},  {u" x", u"a", -1},
        {u"ab", u"abc", -1}, {u"e", u"ě", -1},   {u"ů", u"v", -1},  {u"", u"", 0},
    };
    for (const Case& c : cases) {
        const int got = CzechCollation::compare(QStringView(c.a), QStringView(c.b));
        // Only the sign of the result counts, so both sides are brought to -1, 0 or 1 and compare
        // may return any magnitude.
        EXPECT_EQ((got > 0) - (got < 0), c.expected)
            << QString::fromUtf16(c.a).toStdString() << " vs "
            << QString::fromUtf16(c.b).toStdString();
        // The swapped pair must give the opposite sign, and equal words must stay at 0. A sort
        // needs this symmetry to give a stable meaning to its order.
        const int back = CzechCollation::compare(QStringView(c.b), QStringView(c.a));
        EXPECT_EQ((back > 0) - (back < 0), -c.expected);
    }
}

TEST(CzechCollationTest, SortKeysOrderAsTheComparison) {
    const char16_t* const words[] = {
        u"",
        u" x",
        u"9",
        u"a",
        u"A",
        u"á",
        u"áb",
        u"ab",
        u"abc",
        u"ac",
        u"c",
        u"C",
        u"č",
        u"čz",
        u"ch",
        u"Ch",
        u"cH",
        u"hz",
        u"i",
        u"novák",
        u"NOVÁK",
        u"Novak",
        u"r",
        u"ř",
        u"rz",
        u"ž",
        u"zz",
        u"e",
        u"ě",
        u"ů",
        u"v",
        u"1. máj",
        u"Ďas",
        u"Dub",
        u"chata",
        u"Chalupa",
        u"cihla",
        u"ß",
        u"€",
        u"😀",
        // Longer than the key's buffer on the stack.
        u"řřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřř",
        u"řřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřřa",
        u"rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    };
    // Every word meets every word, itself included, so each pair is tried in both directions and
    // equal words must get equal keys.
    for (const char16_t* a : words) {
        for (const char16_t* b : words) {
            const QString ta = QString::fromUtf16(a);
            const QString tb = QString::fromUtf16(b);
            const int expected = CzechCollation::compare(ta, tb);
            // The key is made from UTF-8 while compare above reads UTF-16, so this also holds the
            // two ways of reading the text to one result, "😀" included, which takes two UTF-16
            // units.
            const QByteArray ka = CzechCollation::sortKey(ta.toUtf8());
            const QByteArray kb = CzechCollation::sortKey(tb.toUtf8());
            // Keys are compared as plain bytes, with no knowledge of Czech. When neither is less
            // they are equal, as the keys of "ch", "Ch" and "cH" have to be.
            const int got = ka < kb ? -1 : kb < ka ? 1 : 0;
            EXPECT_EQ(got, (expected > 0) - (expected < 0))
                << ta.toStdString() << " vs " << tb.toStdString();
        }
    }
}

TEST(ScanPlanTest, TextGivesThePlanBack) {
    using Op = ScanPlan::Comparison::Op;
    ScanPlan ordered;
    ordered.order = {{3, false}, {0, true}};
    ordered.comparisons = {{4, Op::Greater, 1}, {4, Op::LessOrEqual, 2}, {0, Op::Equal, 0}};
    // 0x19 is binary 11001, so bits 0, 3 and 4 are set: just the columns that the order and the
    // comparisons above name.
    ordered.columnsUsed = 0x19;
    ScanPlan tested;
    tested.comparisons = {{12, Op::GreaterOrEqual, 0}, {1, Op::Less, 1}};
    tested.limited = true;
    for (const ScanPlan& plan : {ScanPlan(), ordered, tested})
        EXPECT_EQ(ScanPlan::decode(plan.encode().constData()), plan) << plan.encode().data();
    // A null text stands for the empty plan and is not an error, unlike the malformed texts below.
    EXPECT_EQ(ScanPlan::decode(nullptr), ScanPlan());
    // Column 70 lies past the last bit of a 64-bit integer, so uses has to answer false for it
    // without testing a bit.
    EXPECT_TRUE(ordered.uses(3) && !ordered.uses(1) && !ordered.uses(70));
    // One bad spot rejects the whole text, even after a good start: "c4>1," opens with a complete
    // comparison but ends in a comma. No partly read plan may come out.
    for (const char* bad : {"x", "o", "c4", "c4>", "c>1", "c4?1", "c4>1,", "uZ", "o1a;;c4>1", "lx"})
        EXPECT_FALSE(ScanPlan::decode(bad)) << bad;
}

TEST(ScanPlanTest, NumberTestTakesWhatSqlTakes) {
    using Op = ScanPlan::Comparison::Op;
    constexpr qint64 Largest = std::numeric_limits<qint64>::max();
    // A double has 53 bits of precision, so Largest (2^63 - 1) turned into a double becomes 2^63.
    // A test that converted that way would find the two equal, while the cases below want Largest
    // to be less.
    const double twoTo63 = 9223372036854775808.0; // Largest as a double would round to it
    struct Case {
        TypedValue value;
        Op op;
        std::variant<qint64, double> bound;
        bool passes;
    };
    const Case cases[] = {
        {TypedValue::ofInteger(5), Op::Greater, qint64(4), true},
        {TypedValue::ofInteger(5), Op::Greater, qint64(5), false},
        {TypedValue::ofInteger(5), Op::GreaterOrEqual, 5.0, true},
        {TypedValue::ofInteger(5), Op::Less, 5.5, true},
        {TypedValue::ofInteger(-5), Op::LessOrEqual, -5.5, false},
        {TypedValue::ofReal(2.5), Op::Equal, 2.5, true},
        {TypedValue::ofReal(2.0), Op::Equal, qint64(2), true},
        {TypedValue::ofReal(-0.0), Op::Equal, qint64(0), true},
        {TypedValue::ofInteger(Largest), Op::Less, twoTo63, true},
        {TypedValue::ofInteger(Largest), Op::Equal, twoTo63, false},
        {TypedValue::ofInteger(Largest - 1), Op::Less, qint64(Largest), true},
        {TypedValue::ofReal(twoTo63), Op::Greater, qint64(Largest), true},
        // NULL (and NaN, NULL in SQL) is taken by no comparison.
        {TypedValue::null(), Op::LessOrEqual, 1e300, false},
        {TypedValue::ofReal(std::nan("")), Op::Less, 1e300, false},
        {TypedValue::ofReal(std::nan("")), Op::GreaterOrEqual, -1e300, false},
        // Text and values the table gives the QVariant way are SQLite's to judge.
        {TypedValue::ofText("abc"), Op::Equal, qint64(1), true},
        {TypedValue(), Op::Greater, qint64(1), true},
    };
    for (const Case& c : cases) {
        NumberTest test;
        // The type held by the bound picks the method, so both addInteger and addReal are tried
        // against whole and real values.
        if (const auto* whole = std::get_if<qint64>(&c.bound))
            test.addInteger(2, c.op, *whole);
        else
            test.addReal(2, c.op, std::get<double>(c.bound));
        EXPECT_EQ(test.passes(2, c.value), c.passes)
            << static_cast<int>(c.value.kind) << " " << c.value.integer << " " << c.value.real
            << " " << static_cast<char>(c.op);
        // Null fails every bound on field 2 but passes here, because field 3 has no bound set.
        EXPECT_TRUE(test.passes(3, TypedValue::null())) << "another field is not tested";
    }
    // Two bounds on one field must both hold, here 10 < value < 20.5, although one is whole and
    // the other real.
    NumberTest range;
    range.addInteger(1, Op::Greater, 10);
    range.addReal(1, Op::Less, 20.5);
    // The field is listed once even though it carries two bounds.
    EXPECT_EQ(range.fields(), std::vector<int>{1});
    EXPECT_TRUE(range.passes(1, TypedValue::ofReal(20.25)));
    // 21 breaks the upper bound, and 10 breaks the lower one because Greater leaves out the bound
    // itself.
    EXPECT_FALSE(range.passes(1, TypedValue::ofInteger(21)));
    EXPECT_FALSE(range.passes(1, TypedValue::ofInteger(10)));
}

TEST(SqlTokenizerTest, KeepsTheTextAndFindsTheKinds) {
    const QString sql = QStringLiteral(
        "select 'it''s a.dbf', \"x\"\"y\", [z w] from a.dbf /* c */ -- d\n where n >= :p;");
    const QList<SqlToken> tokens = tokenizeSql(sql);
    QString joined;
    QList<SqlToken::Kind> kinds;
    for (const SqlToken& t : tokens) {
        // Text is joined before the kind is looked at, so spaces count too. Equality with the
        // input then proves that no character was dropped or changed.
        joined += t.text;
        if (t.kind != SqlToken::Kind::Space)
            kinds.append(t.kind);
    }
    EXPECT_EQ(joined, sql);
    using K = SqlToken::Kind;
    // Both comments are missing from this list because they come as Space. The a.dbf inside the
    // string stays in one token, while the bare one gives Word, Operator, Word.
    EXPECT_EQ(kinds, QList<K>({K::Word, K::String, K::Operator, K::Quoted, K::Operator, K::Quoted,
                               K::Word, K::Word, K::Operator, K::Word, K::Word, K::Word,
                               K::Operator, K::Parameter, K::Semicolon}));
    // Index 5 counts the spaces: select, space, string, comma, space, then the quoted name. Its
    // name loses the outer quotes and its doubled quote becomes one; quoteSqlName does the
    // reverse.
    EXPECT_EQ(tokens[5].name(), QStringLiteral("x\"y"));
    EXPECT_EQ(quoteSqlName(QStringLiteral("x\"y")), QStringLiteral("\"x\"\"y\""));
}

} // namespace
