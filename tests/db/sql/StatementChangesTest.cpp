// SPDX-License-Identifier: GPL-3.0-or-later
// The changes a transaction keeps until it commits: merged as they come, and written as
// the bytes a record edit writes.
#include "db/DbfTable.h"
#include "db/sql/SqlEngine.h"
#include "tests/db/sql/SqlTestSupport.h"
#include "tests/db/sql/SqlTestTables.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

using namespace SqlTest;

namespace {

TEST(StatementChangesTest, ChangesOfOneTransactionMergeAsTheyCome) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("changes-merge"));
    const QString path = makeCustomers(dir);
    auto engine = std::make_shared<SqlEngine>(dir);
    for (const char* sql : {
             "begin", "update zak set MESTO = 'Ostrava' where ID = 3",
             "update zak set JMENO = 'Malá' where ID = 1", // before the row changed first
             "update zak set KREDIT = 7 where ID in (1, 3)",
             "update zak set MESTO = 'Zlín' where ID = 3", // the same field again
             "delete from zak where ID = 2", "insert into zak (ID, JMENO) values (5, 'Nový')",
             "update zak set MESTO = 'Kolín' where ID = 5", // an appended record
             "insert into zak (ID) values (6)", "delete from zak where ID = 6",
             "update zak set JMENO = JMENO || '!' where ID >= 3", // every kind at once
         })
        engine->execute(QString::fromUtf8(sql));
    const QStringList expected = {"1|Malá|Brno|7,00", "3|Chalupa!|Zlín|7,00", "4|Hruška!|Praha|",
                                  "5|Nový!|Kolín|"};
    const QString select = QStringLiteral("select ID, JMENO, MESTO, KREDIT from zak");
    EXPECT_EQ(rowsOf(engine, select), expected);
    EXPECT_EQ(openTableFile(path)->recordCount(), 4); // nothing written yet
    engine->execute(QStringLiteral("commit"));
    EXPECT_EQ(rowsOf(std::make_shared<SqlEngine>(dir), select), expected);
}

struct EncodeCase {
    const char* column;
    const char* sql; ///< the value as SQL writes it
    QVariant edited; ///< the value a record edit writes
};

// Every value a statement writes lands as the bytes a record edit writes (the statement
// takes a faster way for whole numbers and plain text).
TEST(StatementChangesTest, StatementWritesTheBytesARecordEditWrites) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("changes-bytes"));
    const QList<FieldDef> fields = {
        field("CISLO", FieldType::Integer, 6), field("TEXT", FieldType::String, 8),
        field("PLATI", FieldType::Boolean, 1), field("CENA", FieldType::Float, 8, 2),
        field("DATUM", FieldType::Date, 8)};
    const QList<QList<QVariant>> rows = {
        {qint64(5), QStringLiteral("pět"), true, 1.5, QDate(2020, 1, 2)},
        {qint64(-1), QStringLiteral("x"), false, QVariant(), QVariant()}};
    const EncodeCase cases[] = {
        {"CISLO", "42", qint64(42)},
        {"CISLO", "-99999", qint64(-99999)},
        {"CISLO", "999999", qint64(999999)},
        {"CISLO", "7.0", qint64(7)},
        {"CISLO", "null", QVariant()},
        {"TEXT", "'abc'", QStringLiteral("abc")},
        {"TEXT", "'Žluťáček'", QStringLiteral("Žluťáček")},
        {"TEXT", "''", QString()},
        {"TEXT", "12", QStringLiteral("12")},
        {"PLATI", "1", true},
        {"PLATI", "0", false},
        {"CENA", "3", 3.0},
        {"CENA", "2.555", 2.555},
        {"DATUM", "'2024-02-29'", QDate(2024, 2, 29)},
    };
    for (const EncodeCase& c : cases) {
        const QString bySql = makeDbf(dir, QStringLiteral("SQL.DBF"), fields, rows);
        const QString byEdit = makeDbf(dir, QStringLiteral("EDIT.DBF"), fields, rows);
        SqlEngine(dir).execute(QStringLiteral("update sql set %1 = %2")
                                   .arg(QString::fromUtf8(c.column), QString::fromUtf8(c.sql)));
        DbfTable edit(byEdit, true);
        const int f = static_cast<int>(
            std::find_if(fields.begin(), fields.end(),
                         [&](const FieldDef& d) { return d.name == QLatin1String(c.column); }) -
            fields.begin());
        for (qint64 row = 0; row < edit.recordCount(); ++row) {
            QList<QVariant> values;
            for (int i = 0; i < fields.size(); ++i)
                values.append(i == f ? c.edited : edit.value(row, i));
            edit.updateRecord(row, values);
        }
        EXPECT_EQ(readAll(bySql), readAll(byEdit)) << c.column << " = " << c.sql;
        QFile::remove(bySql);
        QFile::remove(byEdit);
    }

    // Values that do not fit fail as a record edit fails, and change nothing.
    const QString path = makeDbf(dir, QStringLiteral("SQL.DBF"), fields, rows);
    const QByteArray before = readAll(path);
    for (const char* sql : {"update sql set CISLO = 1234567", "update sql set TEXT = 'devět znaků'",
                            "update sql set CISLO = 922337203685477"}) {
        const QString error = errorOf([&] { SqlEngine(dir).execute(QString::fromUtf8(sql)); });
        EXPECT_TRUE(error.contains(QStringLiteral("nevejde"))) << sql << ": " << qPrintable(error);
        EXPECT_EQ(readAll(path), before) << sql;
    }

    // A field given the value it holds keeps its bytes as another program wrote them.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const qint64 at = DbfTable(path, false).layout().recordOffset(0) + 1;
        file.seek(at);
        file.write("5     "); // CISLO left-aligned
    }
    const QByteArray odd = readAll(path);
    SqlEngine(dir).execute(QStringLiteral("update sql set CISLO = 5 where CISLO = 5"));
    EXPECT_EQ(readAll(path), odd);
}

} // namespace
