// SPDX-License-Identifier: GPL-3.0-or-later
// Tables and memo files cut short by another program while they are open: reading past the
// new end is an error naming the file, never a signal; what lies before it stays readable
// once the table is refreshed.
#include "tests/testsupport/ShrunkTable.h"
#include "db/DbfTable.h"
#include "db/ParadoxTable.h"
#include "db/SiblingFile.h"
#include "tests/db/TableTestSupport.h"

#include <unistd.h>

using namespace TableTest;

namespace {

/// The message of the Error that reading every value of a row raises, empty when it reads.
QString readError(const TableFile& table, qint64 row) {
    try {
        for (int f = 0; f < table.fields().size(); ++f) {
            table.value(row, f);
            table.amount(row, f);
        }
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

TEST(ShrunkTable, ReadingPastTheCutIsAnErrorUntilRefreshed) {
    const QString path = ShrunkTable::makeDbf(TestEnvironment::freshDir("shrunk-dbf"), 20000);
    DbfTable table(path, false);
    ASSERT_EQ(table.recordCount(), 20000);
    EXPECT_EQ(readError(table, 19999), QString());

    ShrunkTable::cutToRecords(path, 5000);
    const QString message = readError(table, 19999);
    EXPECT_TRUE(message.contains(QStringLiteral("se změnil během čtení"))) << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("zbozi.dbf"))) << qPrintable(message);
    // Until the table takes the change in, it does not pretend the rest is sound.
    EXPECT_FALSE(readError(table, 0).isEmpty());

    table.refresh();
    EXPECT_EQ(table.recordCount(), 5000);
    EXPECT_EQ(readError(table, 4999), QString());
    EXPECT_EQ(table.value(4999, 0).toString(), QStringLiteral("Zboží 4999"));
}

TEST(ShrunkTable, AnEditOfARecordPastTheCutWritesNothing) {
    const QString path = ShrunkTable::makeDbf(TestEnvironment::freshDir("shrunk-edit"), 20000);
    DbfTable table(path, true);
    ShrunkTable::cutToRecords(path, 5000);
    const QByteArray before = readAll(path);
    EXPECT_THROW(table.updateRecord(19000, {QStringLiteral("nové"), 1, QStringLiteral("x")}),
                 Error);
    EXPECT_THROW(table.deleteRecord(19000), Error);
    EXPECT_EQ(readAll(path), before);
}

TEST(ShrunkTable, MemoAndBlobFilesCutShortAreErrors) {
    const QString dbf = ShrunkTable::makeDbf(TestEnvironment::freshDir("shrunk-memo"), 200);
    const QString memo = findSiblingFile(dbf, QStringLiteral("dbt"));
    ASSERT_FALSE(memo.isEmpty());
    {
        DbfTable table(dbf, false);
        ShrunkTable::cut(memo, 512);
        const QString message = readError(table, 199);
        EXPECT_TRUE(message.contains(QStringLiteral("zbozi.dbt"))) << qPrintable(message);
    }

    const QString dir = copyOf("shrunk-mb", {QStringLiteral("paradox/HERCULES.DB"),
                                             QStringLiteral("paradox/HERCULES.MB")});
    ParadoxTable table(QDir(dir).filePath("HERCULES.DB"), false);
    ShrunkTable::cut(QDir(dir).filePath("HERCULES.MB"), 4096);
    QString message;
    for (qint64 row = 0; row < table.recordCount() && message.isEmpty(); ++row)
        message = readError(table, row);
    EXPECT_TRUE(message.contains(QStringLiteral("HERCULES.MB"))) << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("se změnil během čtení"))) << qPrintable(message);
}

} // namespace
