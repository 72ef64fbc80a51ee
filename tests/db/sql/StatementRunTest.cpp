// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/QueryDataset.h"
#include "db/sql/SqlEngine.h"
#include "db/sql/StatementInterrupted.h"
#include "db/sql/StatementWatcher.h"
#include "tests/db/sql/SqlTestSupport.h"
#include "tests/db/sql/SqlTestTables.h"

#include <gtest/gtest.h>

namespace {

using namespace SqlTest;

// Runs statements over a table of Rows records and checks how often they run, how they stop and
// what a stop leaves behind. Watchers set on the engine are asked during the reading whether to go
// on; one kind stops a statement past a row limit, the other follows the reads a result repeats
// once its rows have left the cache. The expected numbers all follow from N running from 0 to Rows
// - 1.
constexpr int Rows = 2000;

class StatementRunTest : public ::testing::Test {
protected:
    // Runs before each test, so each starts with a new directory and table. T takes seven values,
    // "skupina 0" to "skupina 6", because of i % 7.
    void SetUp() override {
        m_dir = TestEnvironment::freshDir(QStringLiteral("statement-run"));
        QList<QList<QVariant>> rows;
        for (int i = 0; i < Rows; ++i)
            rows.append({qint64(i), QStringLiteral("skupina %1").arg(i % 7)});
        m_table =
            makeDbf(m_dir, QStringLiteral("many.dbf"),
                    {field("N", FieldType::Integer, 6), field("T", FieldType::String, 12)}, rows);
    }
    QString m_dir;
    QString m_table;
};

// Stops the statement once it has read more table rows than allowed, by answering false
// or by interrupting the engine, or raises an error of its own.
class StoppingWatcher : public StatementWatcher {
public:
    // Answer makes keepRunning return false, Interrupt calls the engine and still returns true,
    // and Raise throws an Error.
    enum class How { Answer, Interrupt, Raise };
    StoppingWatcher(SqlEngine& engine, How how, qint64 rows)
        : m_engine(engine), m_how(how), m_rows(rows) {}
    // Counts the call first, then lets the statement run while rowsRead is at or below the limit.
    bool keepRunning(qint64 rowsRead) override {
        ++calls;
        if (rowsRead <= m_rows)
            return true;
        if (m_how == How::Raise)
            throw Error(QStringLiteral("chyba hlídače"));
        if (m_how == How::Interrupt)
            m_engine.interrupt();
        // After an interrupt the answer is still true, so the stop has to come from the engine's
        // interrupt alone.
        return m_how != How::Answer;
    }
    int calls = 0;

private:
    SqlEngine& m_engine;
    How m_how;
    qint64 m_rows;
};

TEST_F(StatementRunTest, TheCountComesFromTheOneRunThatGivesTheRows) {
    const std::pair<const char*, qint64> cases[] = {
        {"select N, T from many", Rows},
        {"select N from many where N % 3 = 0 order by T desc, N", 667},
        {"select T, count(*), sum(N) from many group by T order by 2 desc", 7},
        {"pragma table_info(many)", 2},
    };
    for (const auto& [sql, count] : cases) {
        // A new engine for each case starts the count of runs afresh.
        auto engine = std::make_shared<SqlEngine>(m_dir);
        QueryDataset result(engine, QString::fromUtf8(sql));
        EXPECT_EQ(result.recordCount(), count) << sql;
        qint64 walked = 0;
        for (result.first(); !result.eof(); result.next())
            walked += result.value(0).isValid() ? 1 : 0;
        EXPECT_EQ(walked, count) << sql;
        // Still one run after both the count and the full walk, so neither may start the statement
        // again.
        EXPECT_EQ(engine->statementRuns(), 1u) << sql;
    }
    // A result longer than the pages kept is still counted by its one run.
    auto engine = std::make_shared<SqlEngine>(m_dir);
    QueryDataset longer(engine, QStringLiteral("select N from many order by N desc"));
    longer.setCachePages(2);
    EXPECT_EQ(longer.recordCount(), Rows);
    // Checked before the read below, since a row that has left the two kept pages may need a run
    // of its own.
    EXPECT_EQ(engine->statementRuns(), 1u);
    EXPECT_EQ(longer.value(0, 0).toLongLong(), Rows - 1);
}

TEST_F(StatementRunTest, AStoppedStatementChangesNoByteAndTheEngineGoesOn) {
    using How = StoppingWatcher::How;
    const std::pair<const char*, How> cases[] = {
        {"select count(*) from many a, many b", How::Answer},
        // Every row looks at the whole table: rows are changed when the statement stops.
        // (+b.N: SQLite compares every row itself, the scan skips none.)
        {"update many set N = N + (select count(*) from many b where +b.N < many.N)", How::Answer},
        {"update many set T = 'x' where (select count(*) from many b where +b.N < many.N) >= 0",
         How::Interrupt},
        {"delete from many where (select count(*) from many b where +b.N <= many.N) > 0",
         How::Answer},
        {"insert into many select N + 5000, T from many "
         "where (select count(*) from many b where +b.N < many.N) >= 0",
         How::Interrupt},
    };
    const QByteArray before = readAll(m_table);
    for (const auto& [sql, how] : cases) {
        SqlEngine engine(m_dir);
        // The limit is 40,000 rows. With a subquery that reads all 2,000 rows for each outer row,
        // it is reached after about 20 outer rows, well inside the statement.
        StoppingWatcher watcher(engine, how, 20 * Rows);
        engine.setWatcher(&watcher);
        bool stopped = false;
        try {
            engine.execute(QString::fromUtf8(sql));
        } catch (const StatementInterrupted& e) {
            stopped = true;
            EXPECT_EQ(e.message(), QStringLiteral("Příkaz byl přerušen."));
        }
        EXPECT_TRUE(stopped) << sql;
        // More than one call means the statement was allowed to go on at least once before it was
        // stopped.
        EXPECT_GT(watcher.calls, 1) << sql;
        EXPECT_EQ(readAll(m_table), before) << sql;
        engine.setWatcher(nullptr);
        // The engine must still work after the stop, and one row has N = 1. Setting T to itself
        // keeps the bytes, so before stays valid for the next case.
        EXPECT_EQ(engine.execute(QStringLiteral("update many set T = T where N = 1")), 1) << sql;
    }
    // An error of the watcher itself comes out of the statement as it was raised.
    SqlEngine engine(m_dir);
    StoppingWatcher raising(engine, How::Raise, Rows);
    engine.setWatcher(&raising);
    // The message must be the watcher's own and not the one for an interrupted statement.
    EXPECT_EQ(errorOf([&] {
                  engine.execute(QStringLiteral("delete from many where N in "
                                                "(select a.N from many a, many b)"));
              }),
              QStringLiteral("chyba hlídače"));
    EXPECT_EQ(readAll(m_table), before);
}

// Records the reads after a result's first run and stops them when told.
class RereadWatcher : public StatementWatcher {
public:
    // Counts only calls made between rerunStarted and rerunEnded, but stop applies to any read,
    // the first run included.
    bool keepRunning(qint64) override {
        calls += inRerun ? 1 : 0;
        return !stop;
    }
    void rerunStarted(const QString& sql) override {
        ++started;
        statement = sql;
        inRerun = true;
    }
    void rerunEnded() override {
        ++ended;
        inRerun = false;
    }
    bool stop = false;
    bool inRerun = false;
    int started = 0;
    int ended = 0;
    int calls = 0;
    QString statement;
};

TEST_F(StatementRunTest, RowsReadAgainPastTheCacheAreWatchedAndCanBeStopped) {
    auto engine = std::make_shared<SqlEngine>(m_dir);
    for (int i = 0; i < 4; ++i) // 32,000 rows, N from 0 up
        engine->execute(QStringLiteral("insert into many select N + (select count(*) from many), "
                                       "T from many"));
    const qint64 rows = 16 * Rows;
    RereadWatcher watcher;
    engine->setWatcher(&watcher);
    const QString sql = QStringLiteral("select N from many order by N desc");
    QueryDataset result(engine, sql);
    result.setCachePages(2);
    EXPECT_EQ(result.recordCount(), rows);
    // Counting may or may not read again; what matters here is that each start had its end.
    EXPECT_EQ(watcher.started, watcher.ended);

    // Cleared so that the checks below see just the one read caused by value.
    watcher.started = watcher.ended = 0;
    EXPECT_FALSE(result.isAtHand(rows - 1));
    // In descending order row r holds N = 31999 - r, so the last row holds 0. The same sum gives
    // the values expected further down.
    EXPECT_EQ(result.value(rows - 1, 0).toLongLong(), 0);
    EXPECT_EQ(watcher.started, 1);
    EXPECT_EQ(watcher.ended, 1);
    EXPECT_EQ(watcher.statement, sql);

    // A stop during a read again: the rows are not read, and a later read starts afresh.
    watcher.stop = true;
    EXPECT_FALSE(result.isAtHand(rows / 2));
    EXPECT_THROW(result.value(rows / 2, 0), StatementInterrupted);
    EXPECT_GT(watcher.calls, 0);
    // rerunEnded must come even when the read is cut short by the exception, or the watcher would
    // stay in its rerun state.
    EXPECT_EQ(watcher.ended, 2);
    EXPECT_FALSE(result.isAtHand(rows / 2));
    watcher.stop = false;
    EXPECT_EQ(result.value(rows / 2, 0).toLongLong(), rows / 2 - 1);
    // Jumps back near the start and then near the end, so rows must come out right whichever way
    // the reading moves.
    EXPECT_EQ(result.value(1, 0).toLongLong(), rows - 2);
    EXPECT_EQ(result.value(rows - 2, 0).toLongLong(), 1);
}

} // namespace
