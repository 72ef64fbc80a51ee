// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/query/TKvQuery.h"
#include "components/query/EInOutError.h"
#include "components/query/SqlLog.h"
#include "db/sql/StatementInterrupted.h"
#include "db/sql/StatementWatcher.h"
#include "support/CodePage.h"
#include "support/IniFile.h"
#include "support/Paths.h"
#include "tests/db/sql/SqlTestTables.h"
#include "tests/testsupport/FileModeCheck.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace SqlTest;

// Runs a query component against table files in fresh directories and checks its results, its
// errors and the log it leaves. SetUp writes an alias file, from which the log directory and the
// customer code are taken, and fixes the clock to this moment, so log texts and file names such as
// SQL_Open0726.log are predictable. A test sets the SQL, fills the parameters, then opens or
// executes; a failure is logged and raised again, while success or a stopped statement leaves no
// log. The last two tests call the log writer directly.
const QDateTime July(QDate(2026, 7, 15), QTime(10, 20, 30));

class TKvQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_global = TestEnvironment::freshDir(QStringLiteral("global"));
        m_data = TestEnvironment::freshDir(QStringLiteral("data"));
        m_customers = makeCustomers(m_data);
        IniFile aliases(QStringLiteral("Aliasy.ini"));
        // The alias ends in a slash here and has none in the file mode test below; both must lead
        // to the log directory directly under it.
        aliases.writeString(QStringLiteral("Aliasy"), QStringLiteral("GLOBAL"), m_global + "/");
        // The last part of this path, K12345, is what the log prints as Zákazník.
        aliases.writeString(QStringLiteral("Aliasy"), QStringLiteral("Kovra"),
                            QStringLiteral("/opt/kovra/K12345"));
        m_query.setName(QStringLiteral("q_dotaz"));
        m_query.setDatabaseName(m_data);
        m_query.setClock([] { return July; });
    }
    // Returns the log decoded from CP1250, or an empty string when the file cannot be opened, so a
    // missing log fails a text comparison instead of stopping the test.
    QString log(const char* name) const {
        QFile file(m_global + "/log/" + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? cp1250::decode(file.readAll()) : QString();
    }
    // Runs work, which must fail; returns the message.
    template <typename F> QString failure(F&& work) {
        // Only Error is caught: an exception of an unrelated type escapes and fails the test. Work
        // that succeeds is recorded as a failure and yields an empty message.
        try {
            work();
        } catch (const Error& e) {
            return e.message();
        }
        ADD_FAILURE() << "no error";
        return QString();
    }
    QString m_global;
    QString m_data;
    QString m_customers;
    TKvQuery m_query;
};

TEST_F(TKvQueryTest, FailedOpenIsLoggedByteForByteAndRaisedAgain) {
    m_query.setSQL({QStringLiteral("select *"), QStringLiteral("from nic.dbf")});
    EXPECT_EQ(failure([&] { m_query.OtevriSLogem(); }), QStringLiteral("no such table: nic.dbf"));
    EXPECT_EQ(failure([&] { m_query.OtevriSLogem(); }), QStringLiteral("no such table: nic.dbf"));
    const QString block = QStringLiteral("Čas      : 15.07.2026 10:20:30\r\n"
                                         "Komponenta : q_dotaz\r\n"
                                         "Zákazník : K12345\r\n"
                                         "\r\n"
                                         "Výjimka:\r\n"
                                         "no such table: nic.dbf\r\n"
                                         "-------------------------------\r\n"
                                         "Dotaz:\r\n"
                                         "select *\r\n"
                                         "from nic.dbf\r\n"
                                         "\r\n"
                                         "\r\n"
                                         "===============================\r\n");
    const QString head =
        QStringLiteral("15.07.2026 10:20:30         Logový soubor založen.\r\n\r\n");
    // Two failures give one founding line and two blocks: the head is written only when the file
    // is created, and later failures are appended.
    EXPECT_EQ(log("SQL_Open0726.log"), head + block + block);
    QFile file(m_global + "/log/SQL_Open0726.log");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), cp1250::encode(head + block + block)); // CP1250 bytes
    EXPECT_FALSE(m_query.Active());
}

TEST_F(TKvQueryTest, FailedExecListsItsAdjustedParameters) {
    // The smallest 64-bit integer has no positive counterpart, as the largest is
    // 9223372036854775807, so abs overflows when the row is evaluated. The statement is otherwise
    // valid, which lets it fail with its parameters already filled.
    m_query.setSQL(
        {QStringLiteral("update zak.dbf set JMENO = :jmeno, "
                        "ID = abs(-9223372036854775808) where ID = :cislo_zakaznika_x")});
    ASSERT_EQ(m_query.ParamCount(), 2);
    // The SQL spells this parameter in lower case, so the lookup must ignore case.
    m_query.ParamByName(QStringLiteral("JMENO")).value = QString();
    m_query.ParamByName(QStringLiteral("cislo_zakaznika_x")) = {QStringLiteral("cislo_zakaznika_x"),
                                                                FieldType::Integer, qint64(1)};
    const QByteArray before = readAll(m_customers);
    EXPECT_EQ(failure([&] { m_query.ProvedSLogem(); }), QStringLiteral("integer overflow"));
    // The file must be identical byte for byte: a failed update leaves no partly written record.
    EXPECT_EQ(readAll(m_customers), before);
    // Names are padded to a fixed column. The 17 characters of cislo_zakaznika_x exceed it, so the
    // value 1 follows without a gap. The spacing after Zákazník also differs from the open log, so
    // the two texts cannot be shared.
    EXPECT_TRUE(log("SQL_Exec0726.log")
                    .endsWith(QStringLiteral("Zákazník   : K12345\r\n"
                                             "\r\n"
                                             "Výjimka:\r\n"
                                             "integer overflow\r\n"
                                             "-------------------------------\r\n"
                                             "Dotaz:\r\n"
                                             "update zak.dbf set JMENO = :jmeno, ID = "
                                             "abs(-9223372036854775808) where ID = "
                                             ":cislo_zakaznika_x\r\n"
                                             "\r\n"
                                             "-------------------------------\r\n"
                                             "Parametry:\r\n"
                                             "jmeno           \r\n"
                                             "cislo_zakaznika_x1\r\n"
                                             "\r\n"
                                             "===============================\r\n")))
        << qPrintable(log("SQL_Exec0726.log"));
}

TEST_F(TKvQueryTest, ExecAdjustsEmptyTextAndTheZeroDate) {
    // The where clause is itself a check: m is never assigned and memo gets only a type, yet both
    // must arrive as a single space. Otherwise no record matches and RowsAffected is 0 instead of
    // 1.
    m_query.setSQL({QStringLiteral("update zak.dbf set JMENO = :d, MESTO = :m where ID = 1 "
                                   "and :m = ' ' and :memo = ' '")});
    // This is day zero of the OLE Automation date count. It has to be stored as 1900-01-01
    // 00:00:00, which the table is read for below.
    m_query.ParamByName(QStringLiteral("d")) = {QStringLiteral("d"), FieldType::DateTime,
                                                QDateTime(QDate(1899, 12, 30), QTime(0, 0))};
    m_query.ParamByName(QStringLiteral("memo")).dataType = FieldType::Memo;
    m_query.ProvedSLogem();
    EXPECT_EQ(m_query.RowsAffected(), 1);
    EXPECT_EQ(openTableFile(m_customers)->value(0, 1).toString(),
              QStringLiteral("1900-01-01 00:00:00"));
    EXPECT_FALSE(QDir(m_global + "/log").exists());
}

TEST_F(TKvQueryTest, OpenGivesTheResultAndClosingDropsIt) {
    QList<bool> notices;
    QObject::connect(&m_query, &TKvQuery::activeChanged, [&](bool a) { notices.append(a); });
    m_query.setSQL({QStringLiteral("select JMENO from zak.dbf where ID = :id")});
    m_query.ParamByName(QStringLiteral("id")).value = qint64(3);
    m_query.OtevriSLogem();
    ASSERT_TRUE(m_query.Active());
    EXPECT_EQ(m_query.dataset()->text(0), QStringLiteral("Chalupa"));
    // Replacing the SQL closes the open result, which gives the false in notices. The parameter
    // differs only in case and so counts as the same name.
    m_query.setSQL({QStringLiteral("select JMENO from zak.dbf where ID = :ID")});
    EXPECT_FALSE(m_query.Active());
    EXPECT_EQ(m_query.Params().at(0).value.toLongLong(), 3); // same name keeps its value
    EXPECT_EQ(notices, QList<bool>({true, false}));
    EXPECT_EQ(failure([&] { m_query.ParamByName(QStringLiteral("nic")); }),
              QStringLiteral("Parametr 'nic' nebyl nalezen."));
}

// Stops every statement at the first chance.
struct StopAtOnce : StatementWatcher {
    bool keepRunning(qint64) override { return false; }
};

TEST_F(TKvQueryTest, AStoppedStatementIsNoFailureAndIsNotLogged) {
    StopAtOnce stop;
    // The query is given a plain pointer to a local object, so it is reset to null further down,
    // before stop goes out of scope.
    m_query.setWatcher(&stop);
    const QByteArray before = readAll(m_customers);
    // Tells a stop from a failure: only StatementInterrupted gives true, and any other exception
    // passes through and fails the test.
    const auto stopped = [&](auto&& work) {
        try {
            work();
        } catch (const StatementInterrupted&) {
            return true;
        }
        return false;
    };
    // Counting to 1000000 by recursion keeps the statement running long enough for the watcher to
    // be asked. The parentheses make it a scalar subquery that fits both the select and the
    // update.
    const QString slow = QStringLiteral("(with recursive c(x) as (select 1 union all select x + 1 "
                                        "from c where x < 1000000) select count(*) from c)");
    m_query.setSQL({QStringLiteral("select ") + slow});
    EXPECT_TRUE(stopped([&] { m_query.OtevriSLogem(); }));
    EXPECT_FALSE(m_query.Active());
    m_query.setSQL({QStringLiteral("update zak set ID = ID + ") + slow});
    EXPECT_TRUE(stopped([&] { m_query.ProvedSLogem(); }));
    EXPECT_EQ(readAll(m_customers), before);
    EXPECT_FALSE(QDir(m_global + "/log").exists());

    // A result taken out and given back is the query's open result again.
    m_query.setWatcher(nullptr);
    m_query.setSQL({QStringLiteral("select JMENO from zak")});
    m_query.OtevriSLogem();
    // The caller now holds the result, so the query is no longer active although nothing was
    // closed.
    auto result = m_query.takeDataset();
    EXPECT_FALSE(m_query.Active());
    // Different SQL is set while the result is away, so the check after giveBack proves that the
    // text handed over with the result replaces it.
    m_query.setSQL({QStringLiteral("select 1")});
    m_query.giveBack(std::move(result), {QStringLiteral("select JMENO from zak")}, m_data);
    ASSERT_TRUE(m_query.Active());
    EXPECT_EQ(m_query.SQL(), QStringList{QStringLiteral("select JMENO from zak")});
    EXPECT_EQ(m_query.dataset()->text(0), QStringLiteral("Novák"));
}

TEST_F(TKvQueryTest, UnwritableLogRaisesItsOwnError) {
    // With a plain file at this path the log directory cannot be created, so the log fails after
    // the statement has.
    QFile blocker(m_global + "/log");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the directory belongs
    blocker.close();
    m_query.setSQL({QStringLiteral("select * from nic.dbf")});
    try {
        // The statement fails on a missing table, but the caller must get the input/output error
        // of the log instead.
        m_query.OtevriSLogem();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Chyba vstupu/výstupu")))
            << qPrintable(e.message());
    }
}

TEST_F(TKvQueryTest, ScriptKeepsItsListWhenTheTextIsTheSame) {
    const QStringList first{QStringLiteral("a"), QStringLiteral("b")};
    m_query.setScript(first);
    // An equal list built separately. Had it been stored, Script would no longer share its data
    // with first, which isSharedWith would reveal.
    m_query.setScript(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_TRUE(m_query.Script().isSharedWith(first));
    m_query.setScript({QStringLiteral("a")});
    EXPECT_EQ(m_query.Script(), QStringList{QStringLiteral("a")});
    EXPECT_FALSE(m_query.KopirujKontStr);
}

// The digits are the month and then the last two of the year: July 2026 gives 0726 and December
// 2105 gives 1205. The day plays no part.
TEST(SqlLogTest, FileNamePerKindAndMonth) {
    EXPECT_TRUE(SqlLog::path(QStringLiteral("SQL_Open"), QDate(2026, 7, 1))
                    .endsWith(QStringLiteral("/log/SQL_Open0726.log")));
    EXPECT_TRUE(SqlLog::path(QStringLiteral("SQL_Exec"), QDate(2105, 12, 31))
                    .endsWith(QStringLiteral("/log/SQL_Exec1205.log")));
}

// On a first start the GLOBAL directory does not exist yet: the first failure makes it,
// and the log is readable as the umask allows.
TEST(SqlLogTest, FirstFailureMakesTheDirectoryAndTheLogGetsTheUsualMode) {
    // Only the parent is created here, so the first write has to make both nova and the log
    // directory inside it.
    const QString global = TestEnvironment::freshDir(QStringLiteral("log-modes")) + "/nova";
    IniFile(QStringLiteral("Aliasy.ini"))
        .writeString(QStringLiteral("Aliasy"), QStringLiteral("GLOBAL"), global);
    // One moment serves both the expected path and the write, so a month ending in between cannot
    // make them name different files.
    const QDateTime now = QDateTime::currentDateTime();
    const QString log = SqlLog::path(QStringLiteral("SQL_Open"), now.date());
    EXPECT_TRUE(log.startsWith(global + "/log/"));
    expectUsualFileModes(
        log,
        [&](const QString&) {
            SqlLog::write({QStringLiteral("SQL_Open"),
                           QStringLiteral("q"),
                           QStringLiteral("chyba"),
                           {QStringLiteral("select")},
                           {}},
                          now);
        },
        false);
    // Removes the alias file so that its GLOBAL entry does not reach tests that run later.
    QFile::remove(Paths::iniPath(QStringLiteral("Aliasy.ini")));
}

} // namespace
