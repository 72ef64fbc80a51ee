// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/SqlEngine.h"
#include "db/sql/QueryDataset.h"
#include "support/Error.h"
#include "tests/db/sql/SqlTestSupport.h"
#include "tests/db/sql/SqlTestTables.h"
#include "tests/testsupport/TestFiles.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace SqlTest;

// Drives the SQL engine over a directory of dBASE and Paradox files and checks names, Czech text,
// joins, writing, transactions and refusals. Each test starts with a fresh directory, a customer
// table of four rows and a new engine; a test that needs more tables adds their files to that
// directory. Queries go through rows(), which gives each row as text with bars between the values,
// while changes go through execute(), which returns the number of rows changed. Tests of writing
// also reopen the file by its path, to see what is really stored there and not what the engine
// believes.
class SqlEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = TestEnvironment::freshDir(QStringLiteral("sql"));
        m_customers = makeCustomers(m_dir);
        m_engine = std::make_shared<SqlEngine>(m_dir);
    }
    QStringList rows(const QString& sql, const QueryParams& params = {}) {
        return rowsOf(m_engine, sql, params);
    }
    QString m_dir;
    QString m_customers;
    std::shared_ptr<SqlEngine> m_engine;
};

TEST_F(SqlEngineTest, TableNamesAsTheConsoleWritesThem) {
    // The spellings vary case, extension, quotes, brackets and qualification. The last one repeats
    // the name in a trailing comment, which must not disturb the statement.
    for (const char* sql : {"select ID from zak.dbf", "select ID from ZAK.DBF",
                            "select ID from \"zak.dbf\"", "select ID from zak",
                            "select ID from Zak where zak.ID > 0", "select zak.dbf.ID from zak.dbf",
                            "SELECT ID FROM [Zak.Dbf];", "select ID from zak.dbf -- zak.dbf\n"}) {
        EXPECT_EQ(rows(QString::fromUtf8(sql)), QStringList({"1", "2", "3", "4"})) << sql;
    }
}

TEST_F(SqlEngineTest, AccentedKeywordAndFunctionNamedFiles) {
    // "order" is an SQL keyword and "count" a function, so the engine has to tell from its place
    // in the statement whether such a word means a file.
    for (const char* name : {"Účty.dbf", "order.dbf", "count.dbf"})
        makeDbf(m_dir, QString::fromUtf8(name), {field("N", FieldType::Integer, 3)}, {{qint64(7)}});
    // Each table has one row with N = 7, so count(*) * N and count(N) * 7 come to 7 as well, and
    // one expected value serves all the statements.
    for (const char* sql :
         {"select N from účty", "select N from ÚČTY.DBF", "select účty.N from \"účty.dbf\"",
          "select N from order.dbf", "select \"order\".N from \"order\"",
          "select count(*) * N from count.dbf", "select count(N) * 7 from count"})
        EXPECT_EQ(rows(QString::fromUtf8(sql)), QStringList({"7"})) << sql;
}

TEST_F(SqlEngineTest, StringLiteralsAndUnknownNamesStayAsTyped) {
    // Single quotes make a text even when it spells a table's name, while double quotes make a
    // column, so the second value is the ID.
    EXPECT_EQ(rows(QStringLiteral("select 'zak.dbf', \"ID\" from zak.dbf where ID = 1")),
              QStringList({"zak.dbf|1"}));
    // The message repeats the name with its extension, as the user wrote it.
    EXPECT_EQ(errorOf([&] { rows(QStringLiteral("select * from nic.dbf")); }),
              QStringLiteral("no such table: nic.dbf"));
}

TEST_F(SqlEngineTest, AggregatesOrderingAndParameters) {
    // Brno has 100.5 and 7.25, together 107.75, written with a decimal comma. The whole number 20
    // shows no decimals.
    EXPECT_EQ(rows(QStringLiteral("select MESTO, sum(KREDIT), count(*) from zak.dbf "
                                  "group by MESTO order by MESTO")),
              QStringList({"Brno|107,75|2", "Praha|20|2"}));
    // The names differ in case from :od on purpose. Of the two customers in Brno the ID condition
    // leaves number 3.
    QueryParams params{{QStringLiteral("mesto"), FieldType::String, QStringLiteral("Brno")},
                       {QStringLiteral("OD"), FieldType::Integer, qint64(1)}};
    EXPECT_EQ(
        rows(QStringLiteral("select JMENO from zak.dbf where MESTO = :mesto and ID > :od"), params),
        QStringList({"Chalupa"}));
    // SQLite treats an unbound parameter as NULL, and the query would quietly find nothing; a
    // missing value has to be reported instead.
    EXPECT_EQ(errorOf([&] { rows(QStringLiteral("select * from zak where ID = :chybi")); }),
              QStringLiteral("Parametr :chybi nemá hodnotu."));
}

TEST_F(SqlEngineTest, TextOrdersAndComparesTheCzechWay) {
    // In Czech "ch" is a letter of its own after h, so Chalupa follows Hruška.
    EXPECT_EQ(rows(QStringLiteral("select JMENO from zak.dbf order by JMENO")),
              QStringList({"Čermák", "Hruška", "Chalupa", "Novák"}));
    EXPECT_EQ(rows(QStringLiteral("select ID from zak.dbf where JMENO = 'NOVÁK'")),
              QStringList({"1"}));
    // For the same reason Chalupa is greater than 'Hz' while Hruška is less. A comparison by bytes
    // would put Chalupa below it.
    EXPECT_EQ(rows(QStringLiteral("select ID from zak.dbf where JMENO > 'Hz' order by ID")),
              QStringList({"1", "3"}));
}

TEST_F(SqlEngineTest, CaseFunctionsAndLikeKnowCzechLetters) {
    // SQLite's built-in upper() and lower() change ASCII letters alone and would leave the č as it
    // is.
    EXPECT_EQ(rows(QStringLiteral("select upper(JMENO), lower(MESTO) from zak where ID = 2")),
              QStringList({"ČERMÁK|praha"}));
    // The underscore stands for the k in Hruška. With the escape, 'x!%' means the text "x%"
    // itself, which no customer has.
    EXPECT_EQ(rows(QStringLiteral("select ID from zak where JMENO like 'čer%' or "
                                  "JMENO like '%UŠ_A' or JMENO like 'x!%' escape '!' order by ID")),
              QStringList({"2", "4"}));
    // The first value is 1 for true. LIKE with NULL gives NULL, shown as nothing after the bar.
    EXPECT_EQ(rows(QStringLiteral("select upper(null) is null, 'a' like null")),
              QStringList({"1|"}));
}

TEST_F(SqlEngineTest, JoinsAcrossFiles) {
    makeDbf(m_dir, QStringLiteral("obj.dbf"),
            {field("ZAK", FieldType::Integer, 5), field("CASTKA", FieldType::Float, 10, 2)},
            {{qint64(1), 10.0}, {qint64(1), 5.5}, {qint64(3), 1.0}});
    // Novák has two orders, 10 + 5.5 = 15.5. Customers without an order drop out of the inner
    // join.
    EXPECT_EQ(rows(QStringLiteral("select z.JMENO, sum(o.CASTKA) from zak.dbf z join obj.dbf o "
                                  "on o.ZAK = z.ID group by z.JMENO order by z.JMENO")),
              QStringList({"Chalupa|1", "Novák|15,5"}));
}

TEST_F(SqlEngineTest, JoinLookupsMatchLikeTheComparisonsTheyStandFor) {
    // Text keys compare the Czech way (case-blind, accents apart), numbers by value.
    makeDbf(m_dir, QStringLiteral("kody.dbf"),
            {field("MESTO", FieldType::String, 15), field("CISLO", FieldType::Float, 6, 1)},
            {{QStringLiteral("BRNO"), 1.0},
             {QStringLiteral("Praha"), 2.0},
             {QStringLiteral("Prahá"), 3.0},
             {QStringLiteral("brno"), 3.5},
             {QVariant(), 4.0}});
    // Brno finds both BRNO and brno, so customers 1 and 3 appear twice. Praha does not find Prahá,
    // and the row with a NULL town matches nobody.
    EXPECT_EQ(rows(QStringLiteral("select z.ID, k.CISLO from zak z join kody k "
                                  "on k.MESTO = z.MESTO order by z.ID, k.CISLO")),
              QStringList({"1|1,0", "1|3,5", "2|2,0", "3|1,0", "3|3,5", "4|2,0"}));
    // Integer IDs meet the real numbers 1.0 to 4.0 by value; 3.5 finds no partner.
    EXPECT_EQ(rows(QStringLiteral("select z.ID from zak z join kody k on k.CISLO = z.ID "
                                  "order by z.ID")),
              QStringList({"1", "2", "3", "4"}));
    // A text that is no number must match nothing, rather than count as zero or fail.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from zak z join kody k on k.CISLO = 'x'")),
              QStringList({"0"}));
    // Changes of an open transaction are seen by the lookups.
    m_engine->execute(QStringLiteral("begin"));
    // The row numbered 1 leaves Brno, so each customer there keeps the one match with 3.5. A
    // lookup built on the file's old contents would still return 1.
    m_engine->execute(QStringLiteral("update kody set MESTO = 'Ostrava' where CISLO = 1"));
    EXPECT_EQ(rows(QStringLiteral("select z.ID, k.CISLO from zak z join kody k "
                                  "on k.MESTO = z.MESTO where z.MESTO = 'Brno' order by z.ID")),
              QStringList({"1|3,5", "3|3,5"}));
    m_engine->execute(QStringLiteral("rollback"));
}

// The engine is new, so the first mention of zak falls inside the transaction. Undoing that
// transaction must not take away the engine's knowledge of the table.
TEST_F(SqlEngineTest, TableFirstNamedInsideARolledBackTransactionIsKnownAfterwards) {
    m_engine->execute(QStringLiteral("begin"));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from zak")), QStringList({"4"}));
    m_engine->execute(QStringLiteral("rollback"));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from zak")), QStringList({"4"}));
    // Named again inside a second rolled-back transaction, and written there.
    m_engine->execute(QStringLiteral("begin"));
    // The deleted row is missing from the count inside the transaction and must be back after the
    // rollback.
    m_engine->execute(QStringLiteral("delete from zak where ID = 1"));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from zak")), QStringList({"3"}));
    m_engine->execute(QStringLiteral("rollback"));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from zak.dbf")), QStringList({"4"}));
}

TEST_F(SqlEngineTest, JoinsDbaseWithParadoxAndTellsTwinsApart) {
    makeParadox(m_dir, QStringLiteral("Mesta.db"),
                {field("MESTO", FieldType::String, 15), field("KRAJ", FieldType::String, 20)},
                {{QStringLiteral("Brno"), QStringLiteral("Jihomoravský")},
                 {QStringLiteral("Praha"), QStringLiteral("Hlavní město")}});
    EXPECT_EQ(rows(QStringLiteral("select z.JMENO, m.KRAJ from zak.dbf z, mesta.db m "
                                  "where m.MESTO = z.MESTO and z.ID <= 2 order by z.ID")),
              QStringList({"Novák|Jihomoravský", "Čermák|Hlavní město"}));
    // A Paradox table beside a dBASE one of the same name keeps its whole file name.
    makeParadox(m_dir, QStringLiteral("zak.db"), {field("X", FieldType::String, 5)},
                {{QStringLiteral("px")}});
    // A new engine is opened so that it starts with both files of the name zak in the directory.
    m_engine = std::make_shared<SqlEngine>(m_dir);
    EXPECT_EQ(rows(QStringLiteral("select X from zak.db")), QStringList({"px"}));
    EXPECT_EQ(rows(QStringLiteral("select X from \"ZAK.DB\"")), QStringList({"px"}));
    // The bare name goes to the dBASE table: it has four rows, the Paradox one a single row.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from zak")), QStringList({"4"}));
}

TEST_F(SqlEngineTest, TableWithoutFieldsIsRefusedClearly) {
    // The test stops if the copy fails, because the query would then report a missing table
    // instead of one without fields.
    ASSERT_TRUE(QFile::copy(TestFiles::data(QStringLiteral("dbf/polygon.dbf")),
                            m_dir + QStringLiteral("/polygon.dbf")));
    EXPECT_EQ(errorOf([&] { rows(QStringLiteral("select * from polygon.dbf")); }),
              QStringLiteral("Tabulka polygon.dbf nemá žádná pole."));
}

TEST_F(SqlEngineTest, ResultFieldsTakeTypeAndWidthFromTheirColumns) {
    QueryDataset result(m_engine, QStringLiteral("select ID, JMENO, KREDIT, KREDIT * 2 as DVA, "
                                                 "'abc' as T, count(*) as N from zak.dbf"));
    // The reference points into the dataset, which has to outlive it.
    const auto& f = result.fields();
    // Has to stop the test on a wrong count, since the fields are then read by index.
    ASSERT_EQ(f.size(), 6);
    EXPECT_EQ(f[0].type, FieldType::Integer);
    EXPECT_EQ(f[1].type, FieldType::String);
    // A plain column passes on its width, and KREDIT below its two decimals.
    EXPECT_EQ(f[1].displayWidth, 20);
    EXPECT_EQ(f[2].type, FieldType::Float);
    EXPECT_EQ(f[2].decimals, 2);
    // A computed column has no field behind it to copy, yet doubling an amount must still give a
    // real field, and the AS name becomes its name.
    EXPECT_EQ(f[3].type, FieldType::Float);
    EXPECT_EQ(f[3].name, QStringLiteral("DVA"));
    EXPECT_EQ(f[4].type, FieldType::String);
    EXPECT_EQ(f[5].type, FieldType::Integer);
}

TEST_F(SqlEngineTest, ChangesAreWrittenToTheFile) {
    // Customers 1 and 3 live in Brno, hence two changed rows.
    EXPECT_EQ(m_engine->execute(
                  QStringLiteral("update zak.dbf set KREDIT = KREDIT + 1 where MESTO = 'Brno'")),
              2);
    EXPECT_EQ(m_engine->execute(QStringLiteral("insert into zak.dbf (ID, JMENO) values (5, 'Úl')")),
              1);
    EXPECT_EQ(m_engine->execute(QStringLiteral("delete from zak.dbf where ID = 2")), 1);
    // A SELECT is accepted here as well, but it changes nothing and so counts 0.
    EXPECT_EQ(m_engine->execute(QStringLiteral("select * from zak.dbf")), 0);
    // Opened afresh from the path, so the values come from the disk without the engine.
    const auto file = openTableFile(m_customers);
    // Four rows, one added and one deleted. The deleted record is not counted and those after it
    // move up, so Chalupa is now at position 1 and the new row at 3.
    ASSERT_EQ(file->recordCount(), 4);
    EXPECT_EQ(file->value(0, 3).toDouble(), 101.5);
    EXPECT_EQ(file->value(1, 1).toString(), QStringLiteral("Chalupa"));
    EXPECT_EQ(file->value(1, 3).toDouble(), 8.25);
    EXPECT_EQ(file->value(3, 1).toString(), QStringLiteral("Úl"));
    // The same engine sees its own writes.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from zak")), QStringList({"4"}));
}

// A bare table name followed by its column list is a table, not a function call.
TEST_F(SqlEngineTest, InsertIntoABareNameWithAColumnList) {
    // The name directly before a bracket looks like a function call. The cases vary the space, the
    // letter case and the words before INTO, and the last one fills a single column, leaving JMENO
    // empty.
    for (const char* sql : {"insert into zak (ID, JMENO) values (5, 'Pět')",
                            "INSERT INTO Zak(ID, JMENO) values (6, 'Šest')",
                            "insert or replace into zak (ID) select 7"})
        EXPECT_EQ(m_engine->execute(QString::fromUtf8(sql)), 1) << sql;
    EXPECT_EQ(rows(QStringLiteral("select ID, JMENO from zak where ID > 4")),
              QStringList({"5|Pět", "6|Šest", "7|"}));
    // An index cannot be made on a table of the directory; the error says so, not that the
    // table is missing.
    const QString index =
        errorOf([&] { m_engine->execute(QStringLiteral("create index IX on zak (ID)")); });
    // The exact wording is left open; what matters is that the user is not told that an existing
    // table is missing.
    EXPECT_FALSE(index.contains(QStringLiteral("no such table"))) << qPrintable(index);
    // A function after ON in a join stays a function.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from zak a join zak b on abs(a.ID) = b.ID")),
              QStringList({"7"}));
}

TEST_F(SqlEngineTest, FailingStatementLeavesTheFileUntouched) {
    // Whole files are compared byte by byte, so a change in the header or in a record's deletion
    // mark would show as well.
    const QByteArray before = readAll(m_customers);
    // The four fail at different moments: while rows are being computed, while rows are being
    // copied, in a condition, and when the changes reach the file. abs() of the smallest 64-bit
    // integer overflows because its positive counterpart does not exist.
    const char* failing[] = {
        // The third row overflows after two rows were changed.
        "update zak.dbf set ID = case when ID = 3 then abs(-9223372036854775808) else ID + 10 end",
        // The third copied row holds text where a number belongs.
        ("insert into zak.dbf select ID + 10, JMENO, MESTO, "
         "case when ID = 3 then 'abc' else KREDIT end from zak.dbf"),
        "delete from zak.dbf where ID < 3 or abs(-9223372036854775808) > 0",
        // The file refuses the third row when the changes are written: the first two are
        // written back as they were.
        "update zak.dbf set JMENO = JMENO || 'x', ID = case when ID = 3 then 1234567 else ID end",
    };
    // All four run on the same file and engine, so something left behind by one would also upset
    // the next.
    for (const char* sql : failing) {
        EXPECT_FALSE(errorOf([&] { m_engine->execute(QString::fromUtf8(sql)); }).isEmpty()) << sql;
        EXPECT_EQ(readAll(m_customers), before) << sql;
    }
    // The engine's own view must be intact too, not just the file: 1 + 2 + 3 + 4 = 10.
    EXPECT_EQ(rows(QStringLiteral("select count(*), sum(ID) from zak")), QStringList({"4|10"}));
}

TEST_F(SqlEngineTest, TransactionKeepsWhatSucceededAndDropsTheFailedStatement) {
    m_engine->execute(QStringLiteral("begin"));
    m_engine->execute(QStringLiteral("update zak set ID = ID + 100 where ID = 1"));
    // The error comes at ID 4, after the rows before it have been computed. The 101 below shows
    // that the earlier statement survived, and the 2 and 3 that the failed one was undone as a
    // whole.
    EXPECT_FALSE(errorOf([&] {
                     m_engine->execute(QStringLiteral(
                         "update zak set ID = case when ID = 4 then 'x' else ID + 1 end"));
                 }).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select ID from zak")), QStringList({"101", "2", "3", "4"}));
    EXPECT_EQ(openTableFile(m_customers)->value(0, 0).toLongLong(), 1); // not yet committed
    m_engine->execute(QStringLiteral("commit"));
    // The same look into the file that found 1 before the commit now finds 101.
    EXPECT_EQ(openTableFile(m_customers)->value(0, 0).toLongLong(), 101);
}

TEST_F(SqlEngineTest, ConsoleReachesNothingButTheDirectoryTables) {
    // Lies in another directory than the engine's, so a file appearing there would prove that a
    // statement got out.
    const QString outside = TestEnvironment::freshDir(QStringLiteral("outside")) + "/x.db";
    const QString reason = QStringLiteral("Konzole pracuje jen s tabulkami zvoleného adresáře: ");
    // Each of these would reach beyond the directory's tables: other database files, native
    // libraries or SQLite's own settings. They share the opening of the message, and what follows
    // it is left open.
    const QStringList refused = {
        QStringLiteral("attach database '%1' as x").arg(outside),
        QStringLiteral("detach database main"),
        QStringLiteral("select load_extension('/tmp/x.so')"),
        QStringLiteral("pragma temp_store_directory = '/tmp'"),
        QStringLiteral("pragma writable_schema = 1"),
    };
    for (const QString& sql : refused)
        EXPECT_TRUE(errorOf([&] { m_engine->execute(sql); }).startsWith(reason)) << qPrintable(sql);
    // VACUUM INTO would write a new database file. It is refused with a message of its own, so it
    // is tested apart from the list.
    EXPECT_EQ(errorOf([&] { m_engine->execute(QStringLiteral("vacuum into '%1'").arg(outside)); }),
              QStringLiteral("Příkaz VACUUM není v konzoli dovolen."));
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_EQ(rows(QStringLiteral("pragma table_info(zak)")).size(), 4);
}

TEST_F(SqlEngineTest, StatementsThatCannotBeOpened) {
    // A dataset needs rows to show, so a statement that returns none is turned away before it
    // runs.
    EXPECT_EQ(errorOf([&] { QueryDataset(m_engine, QStringLiteral("delete from zak")); }),
              QStringLiteral("Příkaz nevrací žádné řádky, nelze jej otevřít jako dotaz."));
    // The second statement must not be dropped in silence, as the user would believe that both had
    // run.
    EXPECT_EQ(errorOf([&] { rows(QStringLiteral("select 1; select 2")); }),
              QStringLiteral("Zadejte jen jeden příkaz SQL najednou."));
    EXPECT_EQ(errorOf([&] { rows(QStringLiteral("   ")); }), QStringLiteral("Příkaz je prázdný."));
    EXPECT_EQ(openTableFile(m_customers)->recordCount(), 4); // the delete never ran
}

} // namespace

TEST_F(SqlEngineTest, TextHoldingANulByteKeepsItsWholeLength) {
    // The first text is five characters long with a zero in the middle. The second is the same
    // without it, so a text cut short or with the zero removed would be noticed.
    makeDbf(m_dir, QStringLiteral("nul.dbf"), {field("T", FieldType::String, 8)},
            {{QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")}, {QStringLiteral("abcd")}});
    // SQLite's length() of a text stops at the first zero character, so the cast to a blob makes
    // it count all the bytes: 61 62 00 63 64 are five. The padding of the eight-character field
    // must not appear in either value.
    EXPECT_EQ(rows(QStringLiteral("select hex(T), length(cast(T as blob)) from nul")),
              QStringList({"6162006364|5", "61626364|4"}));
}
