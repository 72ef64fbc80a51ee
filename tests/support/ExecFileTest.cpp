// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Execfile.h"
#include "tests/testsupport/LauncherFiles.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Checks TExecFile, which reports a failed start by a false result, an error code and a call to
// the OnFail handler instead of an exception. Further tests cover the splitting of its command
// line, the ways of waiting for the program and its priority. They rely on scripts that leave
// files behind, and on timers that show whether events were processed during a wait.
TEST(ExecFile, Defaults) {
    const TExecFile exec;
    EXPECT_FALSE(exec.Associate());
    EXPECT_TRUE(exec.CommandLine().isEmpty());
    EXPECT_TRUE(exec.Parameters().isEmpty());
    EXPECT_EQ(exec.Priority(), TPriorityClass::pcNormal);
    EXPECT_FALSE(exec.Wait());
    EXPECT_EQ(exec.WaitStyle(), TWaitStyle::wRegular);
    EXPECT_EQ(exec.WindowStyle(), TWindowStyle::wsNorm);
    EXPECT_FALSE(exec.OnFail());
    EXPECT_EQ(exec.ErrorCode(), 0);
}

TEST(ExecFile, FailedStartsAnswerFalseAndCallOnFailOnce) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("fail"));
    const QString document = LauncherFiles::write(dir + QStringLiteral("/report.xls"), "data");
    // An empty command line counts as a missing file (2), a document without execute permission
    // and a directory as access denied (5), and 256 characters as too long (206).
    const std::pair<QString, int> cases[] = {
        {dir + QStringLiteral("/missing"), 2}, {document, 5}, {dir, 5}, {QString(), 2},
        {QString(256, QLatin1Char('x')), 206},
    };
    for (const auto& [commandLine, code] : cases) {
        TExecFile exec;
        int calls = 0;
        QObject* sender = nullptr;
        exec.setOnFail([&](QObject* from) {
            ++calls;
            sender = from;
        });
        exec.setCommandLine(commandLine);
        EXPECT_FALSE(exec.Execute()) << qPrintable(commandLine);
        EXPECT_EQ(exec.ErrorCode(), code) << qPrintable(commandLine);
        EXPECT_EQ(calls, 1);
        // The handler receives the object that failed, so one handler can serve several of them.
        EXPECT_EQ(sender, &exec);
    }
    TExecFile quiet; // no OnFail assigned: still just false
    quiet.setCommandLine(dir + QStringLiteral("/missing"));
    EXPECT_FALSE(quiet.Execute());
}

TEST(ExecFile, CommandLineAndParametersAreSplitIntoWords) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("words"));
    const QString out = dir + QStringLiteral("/args");
    TExecFile exec;
    exec.setCommandLine(LauncherFiles::recorder(dir, QStringLiteral("rec"), out) +
                        QStringLiteral(" 'a b'"));
    // These words follow those of the command line. $HOME arrives as written, since no shell
    // expands it.
    exec.setParameters(QStringLiteral("c \"d e\" $HOME"));
    exec.setWindowStyle(TWindowStyle::wsMinimize);
    EXPECT_TRUE(exec.Execute());
    EXPECT_GT(exec.ProcessId(), 0);
    EXPECT_EQ(exec.ShowValue(), 2);
    EXPECT_EQ(LauncherFiles::awaitLines(out), (QStringList{"a b", "c", "d e", "$HOME"}));
}

// A program that takes a moment and then leaves a mark; a timer set before the start
// tells whether events were processed while waiting.
struct WaitRun {
    // Set by the timer, so it stays false when no events were processed before the start returned.
    bool timerFired = false;
    bool waitingSeen = false;
    // Tells whether the program had finished by the time Execute returned.
    bool markBeforeReturn = false;
};

// Starts the slow script with the given way of waiting and records what happened. The timer is due
// after 20 ms and the mark appears after about 300 ms, so a wait that processes events sees the
// timer long before the end.
WaitRun runWaiting(bool wait, TWaitStyle style) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("wait"));
    const QString mark = dir + QStringLiteral("/mark");
    TExecFile exec;
    exec.setCommandLine(LauncherFiles::script(dir, QStringLiteral("slow"),
                                              "sleep 0.3; : > '" + QFile::encodeName(mark) + "'"));
    exec.setWait(wait);
    exec.setWaitStyle(style);
    WaitRun run;
    // Set before Execute, because with a blocking wait there would be no later chance. Tied to
    // exec, so it cannot fire once that object is gone.
    QTimer::singleShot(20, &exec, [&] {
        run.timerFired = true;
        run.waitingSeen = exec.Waiting();
    });
    EXPECT_TRUE(exec.Execute());
    // Has to be read straight after the start, before awaitLines gives the script time to finish.
    run.markBeforeReturn = QFile::exists(mark);
    EXPECT_FALSE(exec.Waiting());
    LauncherFiles::awaitLines(mark); // let a program not waited for finish
    return run;
}

TEST(ExecFile, RegularWaitKeepsEventsFlowing) {
    const WaitRun run = runWaiting(true, TWaitStyle::wRegular);
    EXPECT_TRUE(run.markBeforeReturn);
    EXPECT_TRUE(run.timerFired);
    EXPECT_TRUE(run.waitingSeen);
}

TEST(ExecFile, SuspendWaitBlocksTheThread) {
    const WaitRun run = runWaiting(true, TWaitStyle::wSuspend);
    EXPECT_TRUE(run.markBeforeReturn);
    // The timer was due during the wait, but the blocked thread could not deliver it.
    EXPECT_FALSE(run.timerFired);
}

TEST(ExecFile, WithoutWaitReturnsAtOnce) {
    const WaitRun run = runWaiting(false, TWaitStyle::wSuspend);
    // The script still had its 0.3 seconds to sleep, so the mark cannot be there yet.
    EXPECT_FALSE(run.markBeforeReturn);
    EXPECT_FALSE(run.timerFired);
}

// The application told to quit ends a regular wait at once; the program runs on. Run in a
// process of its own, as a quit request stays with the thread.
TEST(ExecFile, QuitDuringARegularWaitEndsTheWait) {
    // This style runs the test program anew for the child instead of going on from a fork, so the
    // child starts with a clean state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The quit comes after 60 ms, later than the timer at 20 ms and well before the mark at about
    // 300 ms. The child therefore exits with 0 just when events were flowing and Execute returned
    // before the script was done.
    EXPECT_EXIT(
        {
            QTimer::singleShot(60, [] { QCoreApplication::exit(3); });
            const WaitRun run = runWaiting(true, TWaitStyle::wRegular);
            std::exit(run.timerFired && !run.markBeforeReturn ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ExecFile, PriorityBecomesTheNiceValue) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("nice"));
    const QString out = dir + QStringLiteral("/nice");
    // Without arguments, nice prints the niceness it runs with, which it inherits from the started
    // script.
    const QString script = LauncherFiles::script(dir, QStringLiteral("nice.sh"),
                                                 "nice > '" + QFile::encodeName(out) + "'");
    // The tests may themselves run with a changed niceness, so normal priority is compared with
    // this value and not with 0.
    const int own = getpriority(PRIO_PROCESS, 0);
    // Runs the script once with the given priority and returns the number it printed. The old file
    // is removed first so that no earlier result can be read.
    auto niceness = [&](TPriorityClass priority) {
        QFile::remove(out);
        TExecFile exec;
        exec.setCommandLine(script);
        exec.setPriority(priority);
        exec.setWait(true);
        EXPECT_TRUE(exec.Execute());
        return LauncherFiles::awaitLines(out).value(0).toInt();
    };
    EXPECT_EQ(niceness(TPriorityClass::pcNormal), own);
    // 19 is the lowest priority Linux knows, and lowering it needs no special right.
    EXPECT_EQ(niceness(TPriorityClass::pcIdle), 19);
    // Raising the priority needs the right to; without it the program starts as ours.
    const int high = niceness(TPriorityClass::pcHigh);
    // Root can always reach -10 here. Another user may or may not have been granted the right, so
    // both outcomes are accepted.
    if (geteuid() == 0)
        EXPECT_EQ(high, -10);
    else
        EXPECT_TRUE(high == -10 || high == own) << high;
}

} // namespace
