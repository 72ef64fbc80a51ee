// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/TableChanges.h"
#include "db/sql/QueryDataset.h"
#include "db/sql/RowOrder.h"
#include "db/sql/SqlEngine.h"
#include "db/sql/TableSource.h"
#include "tests/db/sql/SqlTestSupport.h"
#include "tests/db/sql/SqlTestTables.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QDate>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace SqlTest;

// Checks that a table which sorts its rows or tests WHERE comparisons itself gives the same answer
// as SQLite doing that work. Most tests run a statement twice: as written, and rewritten with
// unary pluses that keep the work from the table, the second run serving as the reference. The
// query plan tells which way a statement went, so that two runs of the same path are not taken for
// a proof. The last test goes below SQL and compares sorting in one piece with sorting split
// between threads.
QList<FieldDef> fields() {
    return {field("ID", FieldType::Integer, 5), field("JMENO", FieldType::String, 20),
            field("MESTO", FieldType::String, 20), field("CASTKA", FieldType::Float, 10, 2),
            field("DATUM", FieldType::Date, 8)};
}

// IDs run from 1 to 24 in the order of the names. Towns and dates repeat and some values are NULL
// or empty, so the orderings meet ties that the next column or the ID has to settle.
QList<QList<QVariant>> rows() {
    const char* const names[] = {"Čermák", "Cermak",  "chata", "Chalupa", "Hruška", "hruška",
                                 "Ábel",   "abeceda", "Žák",   "zahrada", "",       "Šťastný",
                                 "Sova",   "Řehoř",   "Rys",   "1. máj",  "Ďas",    "Dub",
                                 "Cihla",  "HRUŠKA",  "ábel",  "Zub",     "čermák", "Iva"};
    const char* const towns[] = {"Brno", "Praha", "Plzeň", "České Budějovice", "", "Cheb"};
    QList<QList<QVariant>> result;
    int id = 0;
    for (const char* name : names) {
        ++id;
        // Amounts lie between -50 and 181: ID 1 gives 37 % 23 = 14, so 14 * 10.5 - 50 = 97. ID 24
        // gives 97 again, a tie between two amounts that are not NULL.
        const QVariant amount = id % 5 == 0 ? QVariant() : QVariant((id * 37 % 23) * 10.5 - 50);
        const QVariant date =
            id % 4 == 0 ? QVariant() : QVariant(QDate(2020, 1, 1).addDays(id % 7));
        result.append({qint64(id), QString::fromUtf8(name), QString::fromUtf8(towns[id * 7 % 6]),
                       amount, date});
    }
    return result;
}

/// The statement with a unary plus before each ordering column: an expression, which the
/// table does not order, so SQLite sorts the rows itself.
QString unconsumed(const QString& sql) {
    // Word boundaries keep the match to whole names, and upper case keeps it off the lower-case
    // keywords, so the statements must write their columns in capitals.
    static const QRegularExpression column(QStringLiteral("\\b(JMENO|MESTO|CASTKA|DATUM|ID)\\b"));
    // The first of the two clauses starts the tail, so a GROUP BY followed by an ORDER BY is
    // changed in both. The statement must have one of them. For example, "order by MESTO, ID limit
    // 3" becomes "order by +MESTO, +ID limit 3".
    const qsizetype at = sql.indexOf(QRegularExpression(QStringLiteral("(order|group) by")));
    QString tail = sql.mid(at);
    tail.replace(column, QStringLiteral("+\\1"));
    return sql.left(at) + tail;
}

/// The statement with a unary plus before each column its WHERE compares: the table then
/// tests no comparison itself, SQLite tests them all.
QString untested(const QString& sql) {
    // The alias belongs to the match so that the plus lands before it: a.CASTKA becomes +a.CASTKA,
    // whereas a.+CASTKA would not parse.
    static const QRegularExpression column(QStringLiteral("\\b((?:a\\.|b\\.)?(?:CASTKA|ID))\\b"));
    const qsizetype at = sql.indexOf(QLatin1String(" where "));
    // The condition ends at the next clause or at the end of the statement. Ordering columns after
    // it stay as they are, so the rewriting changes who tests the rows and not who sorts them.
    qsizetype end = sql.indexOf(QRegularExpression(QStringLiteral(" (order|group) by")), at);
    if (end < 0)
        end = sql.size();
    QString where = sql.mid(at, end - at);
    where.replace(column, QStringLiteral("+\\1"));
    return sql.left(at) + where + sql.mid(end);
}

/// Writes bytes over a field of a record of a dBASE file, as another program might have.
void overwrite(const QString& path, qint64 record, int offset, QByteArrayView bytes) {
    // Records count from 0, and the offset counts from the start of the record, where byte 0 is
    // the deletion mark. The bytes should fill the field exactly, since nothing here pads them.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // In a dBASE header bytes 8 and 9 hold the header length and bytes 10 and 11 the record
    // length, low byte first.
    const QByteArray header = file.read(12);
    const auto u16 = [&](int at) {
        // Without the cast a byte of 0x80 or more could turn negative where char is signed: 0xC1
        // would count as -63 instead of 193.
        return static_cast<uchar>(header[at]) | static_cast<uchar>(header[at + 1]) << 8;
    };
    ASSERT_TRUE(file.seek(u16(8) + record * u16(10) + offset));
    // A failed ASSERT leaves this function alone; the calling SetUp goes on, though the test is
    // marked as failed.
    ASSERT_EQ(file.write(bytes.data(), bytes.size()), bytes.size());
}

// Holds the same rows twice, as a dBASE table T and a Paradox table P. The changes SetUp makes
// afterwards touch T alone, so results are compared within one table and not between the two.
class OrderedDeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = TestEnvironment::freshDir(QStringLiteral("ordered"));
        const QString dbf = makeDbf(m_dir, QStringLiteral("T.DBF"), fields(), rows());
        // Amounts the typed path does not read (decimal comma, text: NULL) and a deleted
        // record (ID 22) in the file.
        constexpr int AmountAt = 1 + 5 + 20 + 20;
        // Record 2 is ID 3, whose amount becomes 1.5 instead of 149.5. Record 9 is ID 10, which
        // was NULL already, so the NULL amounts remain those of IDs 5, 10, 15 and 20.
        overwrite(dbf, 2, AmountAt, "      1,50");
        overwrite(dbf, 9, AmountAt, "abc       ");
        openTableFile(dbf, true)->deleteRecord(21);
        makeParadox(m_dir, QStringLiteral("P.DB"), fields(), rows());
        m_engine = std::make_shared<SqlEngine>(m_dir);
    }
    QString plan(const QString& sql, const QueryParams& params = {}) {
        return rowsOf(m_engine, QStringLiteral("explain query plan ") + sql, params).join(u'\n');
    }
    // SQLite names a temporary B-tree in the plan when it has to sort or group rows by itself; its
    // absence means that the table's own order was accepted.
    bool sorts(const QString& sql) { return plan(sql).contains(QStringLiteral("TEMP B-TREE")); }
    QString m_dir;
    std::shared_ptr<SqlEngine> m_engine;
};

TEST_F(OrderedDeliveryTest, RowsComeAsSqliteWouldSortThem) {
    // Where single rows are listed, the ID comes last in the order and settles ties. Without it
    // both runs could be right and still differ.
    const char* const statements[] = {
        "select JMENO from %1 order by JMENO, ID",
        "select JMENO from %1 order by JMENO desc, ID desc",
        "select MESTO, JMENO from %1 order by MESTO, JMENO desc, ID",
        "select MESTO, CASTKA from %1 order by MESTO desc, CASTKA, ID",
        "select ID, CASTKA from %1 order by CASTKA desc, ID",
        "select ID, DATUM from %1 order by DATUM, ID desc",
        "select ID, JMENO from %1 order by MESTO, ID limit 3",
        "select ID, JMENO from %1 order by JMENO, ID limit 5 offset 2",
        "select ID from %1 where CASTKA > 0 order by MESTO, CASTKA desc, ID",
        "select MESTO, count(*), sum(CASTKA), min(ID) from %1 group by MESTO",
        // Groups of letters differing in case or accent only: no member is shown, which one
        // stands for its group is not defined.
        "select MESTO, count(*), min(ID) from %1 group by MESTO, JMENO",
        "select count(*), max(ID) from %1 group by JMENO order by JMENO desc",
        "select DATUM, count(*) from %1 group by DATUM order by DATUM desc",
    };
    for (const char* table : {"t", "p"}) {
        for (const char* statement : statements) {
            const QString sql = QString::fromUtf8(statement).arg(QString::fromUtf8(table));
            EXPECT_FALSE(sorts(sql)) << sql.toStdString();
            // The reference counts for something only if SQLite really sorts in it, so the test
            // stops here otherwise.
            ASSERT_TRUE(sorts(unconsumed(sql))) << unconsumed(sql).toStdString();
            const QStringList got = rowsOf(m_engine, sql);
            EXPECT_EQ(got, rowsOf(m_engine, unconsumed(sql))) << sql.toStdString();
            // Two empty results would be equal too and prove nothing.
            EXPECT_FALSE(got.isEmpty()) << sql.toStdString();
        }
    }
    // The Czech order itself, NULL amounts last when descending.
    EXPECT_EQ(rowsOf(m_engine, QStringLiteral("select JMENO from t where JMENO like 'c%' or "
                                              "JMENO like 'č%' order by JMENO, ID")),
              QStringList({"Cermak", "Cihla", "Čermák", "čermák", "Chalupa", "chata"}));
    // Of the 24 records one is deleted and four of the rest have no amount, so 19 amounts come
    // first and the NULLs begin at position 19.
    EXPECT_EQ(rowsOf(m_engine, QStringLiteral("select ID from t order by CASTKA desc, ID")).mid(19),
              QStringList({"5", "10", "15", "20"}));
}

// The changes hit the front of the order from three sides: ID 24 moves up from "Iva", the first
// "Ábel" goes away and a row missing from the file comes in. After the rollback the order must be
// the file's again.
TEST_F(OrderedDeliveryTest, RowsChangedInTheTransactionAreOrderedAsTheyNowAre) {
    const QString sql = QStringLiteral("select JMENO from t order by JMENO, ID limit 4");
    EXPECT_EQ(rowsOf(m_engine, sql), QStringList({"", "1. máj", "abeceda", "Ábel"}));
    m_engine->execute(QStringLiteral("begin"));
    m_engine->execute(QStringLiteral("update t.dbf set JMENO = 'Aaron' where ID = 24"));
    m_engine->execute(QStringLiteral("delete from t.dbf where ID = 7"));
    m_engine->execute(QStringLiteral("insert into t.dbf (ID, JMENO) values (25, 'Ababa')"));
    EXPECT_EQ(rowsOf(m_engine, sql), QStringList({"", "1. máj", "Aaron", "Ababa"}));
    EXPECT_EQ(rowsOf(m_engine, sql), rowsOf(m_engine, unconsumed(sql)));
    m_engine->execute(QStringLiteral("rollback"));
    EXPECT_EQ(rowsOf(m_engine, sql), QStringList({"", "1. máj", "abeceda", "Ábel"}));
}

TEST_F(OrderedDeliveryTest, ComparisonsTheScanTestsKeepEveryRowSqliteTakes) {
    // One statement asks for ID > 3 and ID < 3 and can match nothing, which is why an empty result
    // is accepted in this test.
    const char* const statements[] = {
        "select ID, CASTKA from %1 where CASTKA > 0",
        "select ID from %1 where CASTKA >= -50 and CASTKA < 60.5",
        "select ID from %1 where CASTKA <= -29.5 and ID <> 3",
        "select ID from %1 where CASTKA = 55",
        "select ID from %1 where 100 > CASTKA and CASTKA > 1",
        "select ID from %1 where CASTKA > 1.2 and CASTKA < 1.6",
        "select ID from %1 where ID = 7",
        "select ID from %1 where ID > 3 and ID < 3",
        "select ID from %1 where ID > :od and CASTKA <> 0",
        "select ID, JMENO from %1 where CASTKA > 0 order by JMENO desc, ID limit 3",
        "select MESTO, sum(CASTKA) from %1 where ID >= 4 group by MESTO",
        "select a.ID, b.ID from %1 a, %1 b where a.CASTKA > b.CASTKA and b.ID < 3",
    };
    // Named in capitals while the statement writes :od; parameter names match regardless of case.
    const QueryParams params = {{QStringLiteral("OD"), FieldType::Integer, qint64(5)}};
    const auto check = [&](const char* table) {
        for (const char* statement : statements) {
            const QString sql = QString::fromUtf8(statement).arg(QString::fromUtf8(table));
            // The plan has to show a comparison handed to the table. Otherwise both runs would
            // leave the testing to SQLite and agree without checking the scan.
            EXPECT_TRUE(plan(sql, params).contains(QRegularExpression(QStringLiteral("[:;]c\\d"))))
                << sql.toStdString() << "\n"
                << plan(sql).toStdString();
            EXPECT_EQ(rowsOf(m_engine, sql, params), rowsOf(m_engine, untested(sql), params))
                << sql.toStdString();
        }
    };
    check("t");
    check("p");
    // The amount with a decimal comma is read the long way and kept; text is NULL.
    EXPECT_EQ(rowsOf(m_engine, QStringLiteral("select ID from t where CASTKA > 1 and CASTKA < 2")),
              QStringList({"3"}));
    // 23 live records less four NULL amounts make 19. A NULL fails even a bound below all the
    // amounts.
    EXPECT_EQ(rowsOf(m_engine, QStringLiteral("select count(*) from t where CASTKA > -1000")),
              QStringList({"19"}));
    // A text value is compared as SQL does (the column's number affinity), not tested.
    EXPECT_EQ(rowsOf(m_engine, QStringLiteral("select ID from t where CASTKA > '100'")),
              rowsOf(m_engine, QStringLiteral("select ID from t where CASTKA > 100")));

    // Rows the transaction changed, deleted or added are tested as they now are.
    m_engine->execute(QStringLiteral("begin"));
    m_engine->execute(QStringLiteral("update t.dbf set CASTKA = 1000 where ID in (5, 6)"));
    m_engine->execute(QStringLiteral("delete from t.dbf where ID = 8"));
    m_engine->execute(QStringLiteral("insert into t.dbf (ID, CASTKA) values (30, 999.5)"));
    const QString big = QStringLiteral("select ID from t where CASTKA > 150 order by ID");
    // ID 5 had no amount and ID 6 had 107.5, so both enter the result. ID 8 with 160 is deleted,
    // ID 30 exists in the transaction alone, and 13 and 18 come from the file unchanged.
    EXPECT_EQ(rowsOf(m_engine, big), QStringList({"5", "6", "13", "18", "30"}));
    // The whole list runs again while the changes are pending, now over a mixture of file records
    // and changed rows.
    check("t");
    m_engine->execute(QStringLiteral("rollback"));
    EXPECT_EQ(rowsOf(m_engine, big), QStringList({"8", "13", "18"}));
}

TEST_F(OrderedDeliveryTest, TextsSharingLongBeginningsOrderAsSqliteSortsThem) {
    // Sort keys are compared eight bytes at a time: texts equal far into their keys, texts
    // that begin others, case and accents that only the second level tells apart.
    const char* const names[] = {
        "Procházková Marie", "Procházková Marta", "Procházková", "procházková marie",
        "Novák 10",          "Novák 1",           "Novák",       "NOVÁK 1",
        "Nováková",          "Novák 100",         "Nováček",     "",
        "Procházková Marie", "Novak 1",           "Novák 1a"};
    QList<QList<QVariant>> rows;
    qint64 id = 0;
    // IDs follow the list from 1, so the two equal "Procházková Marie" are 1 and 13. They must
    // come in that order even when the names descend.
    for (const char* name : names)
        rows.append({++id, QString::fromUtf8(name), QString(), QVariant(), QVariant()});
    makeDbf(m_dir, QStringLiteral("N.DBF"), fields(), rows);
    for (const char* statement : {"select JMENO, ID from n order by JMENO, ID",
                                  "select JMENO, ID from n order by JMENO desc, ID",
                                  "select count(*), min(ID) from n group by JMENO"}) {
        const QString sql = QString::fromUtf8(statement);
        EXPECT_FALSE(sorts(sql)) << statement;
        EXPECT_EQ(rowsOf(m_engine, sql), rowsOf(m_engine, unconsumed(sql))) << statement;
    }
}

/// A value as text for comparing: its kind and what it holds.
std::string shown(const TypedValue& v) {
    // The kind is part of the text, so integer 5 and real 5 differ. Other holds no value to show,
    // and two of them compare as equal.
    switch (v.kind) {
    case TypedValue::Kind::Null:
        return "null";
    case TypedValue::Kind::Integer:
        return "integer " + std::to_string(v.integer);
    case TypedValue::Kind::Real:
        return "real " + std::to_string(v.real);
    case TypedValue::Kind::Text:
        return "text " + std::string(v.text);
    case TypedValue::Kind::Other:
        break;
    }
    return "other";
}

TEST_F(OrderedDeliveryTest, TwoThreadsOrderAsOneDoesAndKeepTheRecordsValues) {
    // Each half of the rows gathers its own values; the second half's are taken into the
    // first's. Rows changed in the transaction carry no record bytes: values of their own.
    TableSource source(m_dir + QStringLiteral("/T.DBF"), QStringLiteral("T"));
    // The two rows lie far apart in the list, so that each half of a split sort meets a changed
    // one. Both get the same name and amount, which makes them tie.
    for (const qint64 rowid : {20, 3}) {
        source.changes().begin();
        source.changes().addText(1, "čermák");
        source.changes().addReal(3, 12.5);
        source.update(rowid);
    }
    RowOrder::RowIds rowids;
    for (qint64 rowid = 1; rowid <= source.lastRowid(); ++rowid)
        rowids.push_back(rowid);
    // Fields are numbered from 0 in table order. The last two plans leave the ID out, so rows with
    // equal values or NULLs tie, and a split sort has to settle them as the single one does.
    const std::vector<std::vector<RowOrder::Term>> plans = {
        {{1, false}, {0, false}}, {{2, true}, {1, false}}, {{3, true}}, {{4, false}, {1, true}}};
    const std::vector<int> numbers = {0, 3}; // ID, CASTKA
    for (const auto& terms : plans) {
        const std::string plan = RowOrder::encode(terms).toStdString();
        // With the whole list as one thread's share nothing is split, which makes this the
        // reference.
        const auto alone = RowOrder::sort(source, terms, rowids, numbers, rowids.size());
        for (const size_t rowsPerThread : {1, 5}) {
            const auto split = RowOrder::sort(source, terms, rowids, numbers, rowsPerThread);
            // The values below are compared position by position, which makes sense only while
            // both orders agree.
            ASSERT_EQ(split.rowids, alone.rowids) << plan;
            // A value kept is the record's; one not kept (Other) is read from the record.
            size_t keptValues = 0;
            for (size_t k = 0; k < split.rowids.size(); ++k) {
                for (const int field : {0, 1, 3}) {
                    // k is a position in the sorted order, not a rowid; the record behind it is
                    // split.rowids[k].
                    const TypedValue kept = split.value(k, field);
                    keptValues += kept.kind != TypedValue::Kind::Other;
                    std::string buffer;
                    const TypedValue read = source.typedValue(split.rowids[k], field, buffer);
                    EXPECT_TRUE(kept.kind == TypedValue::Kind::Other || shown(kept) == shown(read))
                        << plan << " row " << split.rowids[k] << " field " << field << ": "
                        << shown(kept) << " / " << shown(read);
                    EXPECT_EQ(shown(kept), shown(alone.value(k, field))) << plan;
                }
            }
            // Demands more than one kept value per row on average. If every value were Other, the
            // comparisons above would pass without testing anything.
            EXPECT_GT(keptValues, split.rowids.size()) << plan;
        }
    }
}

} // namespace
