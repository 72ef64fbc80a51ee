// SPDX-License-Identifier: GPL-3.0-or-later
// datoskop-cli run as a process and stopped by SIGINT or SIGTERM in the middle of its work:
// the exit status tells the signal, no table changes, and no file is left half written.
#include "tests/db/sql/SqlTestTables.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <thread>

namespace {

using namespace SqlTest;

constexpr int Rows = 2000;

// The process's handlers of SIGINT and SIGTERM are in place (it reached its own code).
bool catchesSignals(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            const quint64 mask = line.mid(7).trimmed().toULongLong(nullptr, 16);
            const quint64 wanted = (1ull << (SIGINT - 1)) | (1ull << (SIGTERM - 1));
            return (mask & wanted) == wanted;
        }
    }
    return false;
}

struct Outcome {
    int status = -1;
    QProcess::ExitStatus how = QProcess::CrashExit;
    QString err;
};

// Runs the program, waits until it catches signals and until ready() holds (or a moment
// passed), sends the signal and waits for the end.
Outcome signalled(const QStringList& arguments, int signal,
                  const std::function<bool()>& ready = {}) {
    QProcess cli;
    cli.start(QStringLiteral(DATOSKOP_CLI), arguments);
    EXPECT_TRUE(cli.waitForStarted(10000));
    QElapsedTimer waited;
    waited.start();
    while (!catchesSignals(cli.processId()) && waited.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (ready) {
        while (!ready() && waited.elapsed() < 60000 && cli.state() == QProcess::Running)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // into the statement
    }
    const qint64 pid = cli.processId(); // 0 once it has ended: never signal that
    EXPECT_GT(pid, 0) << "the work ended before the signal";
    if (pid > 0)
        ::kill(static_cast<pid_t>(pid), signal);
    EXPECT_TRUE(cli.waitForFinished(30000));
    return {cli.exitCode(), cli.exitStatus(), QString::fromUtf8(cli.readAllStandardError())};
}

class SignalTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = TestEnvironment::freshDir(QStringLiteral("signals"));
        QList<QList<QVariant>> rows;
        for (int i = 0; i < Rows; ++i)
            rows.append({qint64(i), QStringLiteral("řádek %1").arg(i)});
        m_table =
            makeDbf(m_dir, QStringLiteral("velka.dbf"),
                    {field("N", FieldType::Integer, 6), field("T", FieldType::String, 12)}, rows);
        m_bytes = readAll(m_table);
    }
    // Nothing but the table and the files a test put there.
    QStringList files() const {
        return QDir(m_dir).entryList(QDir::Files | QDir::Dirs | QDir::Hidden |
                                     QDir::NoDotAndDotDot);
    }
    QString m_dir;
    QString m_table;
    QByteArray m_bytes;
};

TEST_F(SignalTest, AStatementStopsWithTheSignalsStatusAndChangesNothing) {
    const struct {
        const char* command;
        const char* sql;
        int signal;
    } cases[] = {
        {"query", "select count(*) from velka a, velka b, velka c", SIGINT},
        // Every row looks at the table millions of times: rows are changed when it stops.
        {"exec",
         "update velka set N = N + (select count(*) from velka b, velka c "
         "where b.N < velka.N and c.N >= 0)",
         SIGINT},
        {"exec", "delete from velka where N in (select a.N from velka a, velka b, velka c)",
         SIGTERM},
    };
    for (const auto& c : cases) {
        const Outcome outcome =
            signalled({QString::fromUtf8(c.command), m_dir, QString::fromUtf8(c.sql)}, c.signal);
        EXPECT_EQ(outcome.how, QProcess::NormalExit) << c.sql;
        EXPECT_EQ(outcome.status, 128 + c.signal) << c.sql;
        EXPECT_TRUE(outcome.err.contains(QStringLiteral("Příkaz byl přerušen."))) << c.sql;
        EXPECT_EQ(readAll(m_table), m_bytes) << c.sql;
    }
    EXPECT_EQ(files(), QStringList{QStringLiteral("velka.dbf")});
}

TEST_F(SignalTest, AStoppedReportLeavesNoFileAndAnOldOneAsItWas) {
    const QString old = QDir(m_dir).filePath(QStringLiteral("stara.xlsx"));
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the report of yesterday");
    }
    const QString fresh = QDir(m_dir).filePath(QStringLiteral("nova.txt"));
    // Stopped while the statement runs, while it is counted or its records are written, and
    // while the file is written (once its staging directory is there). The report is long
    // enough (400,000 records) to be still at work when the signal comes.
    const QString large =
        QStringLiteral("select a.N, a.T, b.T from velka a, velka b where b.N < 200");
    const auto staging = [&] {
        return !QDir(m_dir)
                    .entryList({QStringLiteral(".datoskop-*")}, QDir::Dirs | QDir::Hidden)
                    .isEmpty();
    };
    const struct {
        QString sql;
        QString file;
        int signal;
        std::function<bool()> ready;
    } cases[] = {
        {QStringLiteral("select count(*) from velka a, velka b, velka c"), old, SIGINT, {}},
        {large, fresh, SIGTERM, {}},
        {large, old, SIGINT, staging},
        {large, fresh, SIGTERM, staging},
    };
    for (const auto& c : cases) {
        const Outcome outcome =
            signalled({QStringLiteral("report"), m_dir, c.sql, QStringLiteral("-o"), c.file},
                      c.signal, c.ready);
        EXPECT_EQ(outcome.how, QProcess::NormalExit) << qPrintable(c.sql);
        EXPECT_EQ(outcome.status, 128 + c.signal) << qPrintable(c.sql);
        EXPECT_EQ(readAll(old), QByteArray("the report of yesterday")) << qPrintable(c.sql);
        EXPECT_EQ(files(), (QStringList{QStringLiteral("stara.xlsx"), QStringLiteral("velka.dbf")}))
            << qPrintable(c.sql);
    }
    EXPECT_EQ(readAll(m_table), m_bytes);
}

} // namespace
