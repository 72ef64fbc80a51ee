// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/QueryDataset.h"
#include "db/sql/SqlEngine.h"
#include "tests/db/sql/SqlTestSupport.h"
#include "tests/db/sql/SqlTestTables.h"
#include "tests/testsupport/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using namespace SqlTest;

// Runs SQL sums and averages over small tables and demands results equal to the last bit, where
// adding plain doubles would drift. Before each test two table files are written to a fresh
// directory and an engine is opened on it. A statement then goes through a QueryDataset, and its
// first row is compared by nullness, type and value. The last test draws a million amounts from a
// recursive query instead of a file and checks them against an integer sum kept beside it.
class ExactSumTest : public ::testing::Test {
protected:
    // Group a cancels to zero, b mixes a large amount with hundredths (1234567.89 - 0.01 + 0.07 =
    // 1234567.95) and c holds nothing but NULL. The expected values below depend on these rows.
    void SetUp() override {
        m_dir = TestEnvironment::freshDir(QStringLiteral("exactsum"));
        // Amounts whose float sum misses: 0.10 + 0.20 - 0.30 is not 0 in binary.
        makeDbf(m_dir, QStringLiteral("UCTY.DBF"),
                {field("SKUPINA", FieldType::String, 5), field("CASTKA", FieldType::Float, 12, 2),
                 field("KUSY", FieldType::Integer, 5)},
                {{QStringLiteral("a"), 0.10, qint64(1)},
                 {QStringLiteral("a"), 0.20, qint64(2)},
                 {QStringLiteral("a"), -0.30, qint64(3)},
                 {QStringLiteral("b"), 1234567.89, qint64(4)},
                 {QStringLiteral("b"), -0.01, QVariant()},
                 {QStringLiteral("b"), 0.07, qint64(5)},
                 {QStringLiteral("c"), QVariant(), QVariant()}});
        makeDbf(m_dir, QStringLiteral("PENIZE.DBF"), {field("CENA", FieldType::Currency, 8)},
                {{QVariant::fromValue(Amount::fromCount(1))},    // 0.0001
                 {QVariant::fromValue(Amount::fromCount(2))},    // 0.0002
                 {QVariant::fromValue(Amount::fromCount(-7))}}); // -0.0007
        m_engine = std::make_shared<SqlEngine>(m_dir);
    }
    /// The first row's values of a statement.
    QList<QVariant> first(const QString& sql) {
        // Row 0 is read without asking whether it exists. That suits aggregates without GROUP BY,
        // which give one row even when no record matches.
        QueryDataset result(m_engine, sql);
        QList<QVariant> values;
        for (int f = 0; f < result.fieldCount(); ++f)
            values.append(result.value(qint64(0), f));
        return values;
    }
    QString m_dir;
    std::shared_ptr<SqlEngine> m_engine;
};

TEST_F(ExactSumTest, SumTotalAndAvgOfAmountsAreExact) {
    // The expected value also fixes the type: 0.0 asks for a double, a qint64 for an integer and
    // an empty QVariant for NULL.
    struct Case {
        const char* sql;
        QVariant expected;
    };
    const Case cases[] = {
        {"select sum(CASTKA) from ucty where SKUPINA = 'a'", 0.0},
        {"select total(CASTKA) from ucty where SKUPINA = 'a'", 0.0},
        {"select avg(CASTKA) from ucty where SKUPINA = 'a'", 0.0},
        {"select sum(CASTKA) from ucty where SKUPINA = 'b'", 1234567.95},
        {"select sum(CASTKA) from ucty", 1234567.95},
        {"select avg(CASTKA) from ucty where SKUPINA = 'b'", 411522.65},
        {"select sum(-CASTKA) from ucty", -1234567.95},
        {"select sum(CENA) from penize", -0.0004},
        {"select avg(CENA) from penize", -0.0004 / 3},
        // NULLs are skipped; nothing to add is NULL, and 0.0 for total.
        {"select sum(CASTKA) from ucty where SKUPINA = 'c'", QVariant()},
        {"select avg(CASTKA) from ucty where SKUPINA = 'c'", QVariant()},
        {"select total(CASTKA) from ucty where SKUPINA = 'c'", 0.0},
        // Integers stay integers; a real that is no amount keeps the float sum.
        {"select sum(KUSY) from ucty", qint64(15)},
        {"select sum(CASTKA / 3) from ucty where SKUPINA = 'a'", 0.1 / 3 + 0.2 / 3 + -0.3 / 3},
        {"select sum(distinct SKUPINA = 'a') from ucty", qint64(1)},
    };
    for (const Case& c : cases) {
        const QVariant got = first(QString::fromUtf8(c.sql)).at(0);
        EXPECT_EQ(got.isNull(), c.expected.isNull()) << c.sql;
        // An expected NULL compares the type with itself, so a NULL of whatever type passes.
        EXPECT_EQ(got.typeId(), c.expected.isNull() ? got.typeId() : c.expected.typeId()) << c.sql;
        if (!c.expected.isNull()) {
            // Doubles are compared without tolerance: 0.1 + 0.2 - 0.3 leaves about 5.6e-17 in
            // binary, which would fail against 0.0.
            if (c.expected.typeId() == QMetaType::Double)
                EXPECT_EQ(got.toDouble(), c.expected.toDouble()) << c.sql;
            else
                EXPECT_EQ(got, c.expected) << c.sql;
        }
    }
    EXPECT_EQ(rowsOf(m_engine, QStringLiteral("select SKUPINA, sum(CASTKA) from ucty group by "
                                              "SKUPINA order by SKUPINA")),
              QStringList({"a|0", "b|1234567,95", "c|"}));
}

// 2^63 - 1 plus 1 does not fit a signed 64-bit integer, so sum() has to fail rather than turn into
// a real. The total() of the same rows is 2^63, which a double holds exactly.
TEST_F(ExactSumTest, IntegerOverflowIsStillAnError) {
    EXPECT_EQ(errorOf([&] {
                  first(QStringLiteral("select sum(x) from (select 9223372036854775807 as x "
                                       "union all select 1)"));
              }),
              QStringLiteral("integer overflow"));
    // total() and avg() of the same are reals.
    EXPECT_EQ(first(QStringLiteral("select total(x) from (select 9223372036854775807 as x "
                                   "union all select 1)"))
                  .at(0)
                  .toDouble(),
              9223372036854775808.0);
}

TEST_F(ExactSumTest, RunningSumsAsWindowFunctions) {
    EXPECT_EQ(rowsOf(m_engine, QStringLiteral("select sum(CASTKA) over (order by KUSY rows "
                                              "between 1 preceding and current row) from ucty "
                                              "where SKUPINA = 'a' order by KUSY")),
              QStringList({"0,1", "0,3", "-0,1"}));
}

TEST_F(ExactSumTest, AMillionAmountsAddUpToTheCent) {
    // Generated, not stored: amounts k / 100 for k = i * 7919 mod 10^7, with every third
    // one negative; the exact sum is the integer sum of the k over 100.
    const char* sql = "with recursive n(i) as (select 1 union all select i + 1 from n where "
                      "i < 1000000) select %1((case when i % 3 = 0 then -1 else 1 end) * "
                      "(i * 7919 % 10000000) / 100.0) from n";
    // The sum stays below 10^6 * 10^7 = 10^13 in magnitude, well under 2^53, so it converts to
    // double exactly and the division by 100 is the one rounding.
    qint64 cents = 0;
    double floating = 0;
    for (qint64 i = 1; i <= 1000000; ++i) {
        // Has to match the SQL expression term by term. For i = 1263 the product 10001697 wraps to
        // 1697, and 1263 is divisible by three, so k is -1697.
        const qint64 k = (i % 3 == 0 ? -1 : 1) * (i * 7919 % 10000000);
        cents += k;
        floating += static_cast<double>(k) / 100.0;
    }
    const double exact = static_cast<double>(cents) / 100.0;
    ASSERT_NE(floating, exact); // the float sum misses, so the test tells the two apart
    EXPECT_EQ(first(QString::fromUtf8(sql).arg(QStringLiteral("sum"))).at(0).toDouble(), exact);
    EXPECT_EQ(first(QString::fromUtf8(sql).arg(QStringLiteral("total"))).at(0).toDouble(), exact);
}

} // namespace
