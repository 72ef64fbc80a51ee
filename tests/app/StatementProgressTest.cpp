// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatementProgress.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Writes down what the user would see, one line per call.
class RecordingView : public StatementProgress::View {
public:
    void runStarted() override { seen << QStringLiteral("start"); }
    void showStatement(const QString& statement) override { seen << "show " + statement; }
    void showProgress(qint64 rows, qint64 ms) override {
        seen << QStringLiteral("%1 rows %2 ms").arg(rows).arg(ms);
    }
    void processEvents() override {
        seen << QStringLiteral("events");
        if (onEvents)
            onEvents();
    }
    void runEnded() override { seen << QStringLiteral("end"); }
    QStringList seen;
    std::function<void()> onEvents;
};

TEST(StatementProgress, TheWindowComesAfterASecondAndEventsAFewTimesASecond) {
    RecordingView view;
    qint64 now = 0;
    StatementProgress progress(view, [&] { return now; });
    EXPECT_TRUE(progress.keepRunning(5)); // no run: nothing happens
    {
        StatementProgress::Run run(progress, QStringLiteral("select 1"));
        for (now = 0; now <= 1100; now += 10)
            EXPECT_TRUE(progress.keepRunning(now * 2));
        EXPECT_TRUE(progress.windowShown());
    }
    // Events every 40 ms (from 40 on), the window at 1000 ms and then the progress with them.
    QStringList events;
    for (qint64 t = 40; t < 1000; t += 40)
        events << QStringLiteral("events");
    const QStringList after = {"show select 1", "2000 rows 1000 ms", "events", "2080 rows 1040 ms",
                               "events",        "2160 rows 1080 ms", "events", "end"};
    EXPECT_EQ(view.seen, QStringList{"start"} + events + after);
}

TEST(StatementProgress, AStopAnswersFalseUntilTheRunEndsAndAFastRunShowsNothing) {
    RecordingView view;
    qint64 now = 0;
    StatementProgress progress(view, [&] { return now; });
    view.onEvents = [&] { progress.stop(); }; // "&Přerušit" clicked while events go through
    {
        StatementProgress::Run run(progress, QStringLiteral("update t set X = 1"));
        now = 10;
        EXPECT_TRUE(progress.keepRunning(1));
        now = 50;
        EXPECT_FALSE(progress.keepRunning(2));
        now = 60;
        EXPECT_FALSE(progress.keepRunning(3));
        EXPECT_FALSE(progress.windowShown());
    }
    view.onEvents = nullptr;
    EXPECT_TRUE(progress.keepRunning(4)); // the stop went with the run
    progress.stop();                      // nothing runs: nothing to stop
    {
        StatementProgress::Run run(progress, QStringLiteral("select 2"));
        now = 5000;
        EXPECT_TRUE(progress.keepRunning(1));
    }
    EXPECT_TRUE(progress.windowShown());
    EXPECT_EQ(view.seen.count(QStringLiteral("start")), 2);
    EXPECT_EQ(view.seen.count(QStringLiteral("end")), 2);
}

// Rows read again past a result's cache: quiet when quick, shown like a run when not, part
// of a run already going, and stopped the same way.
TEST(StatementProgress, ARereadShowsOnlyOnceItTakesAWhileAndJoinsARunGoing) {
    RecordingView view;
    qint64 now = 0;
    StatementProgress progress(view, [&] { return now; });
    progress.rerunStarted(QStringLiteral("select 1"));
    progress.rerunEnded();
    EXPECT_TRUE(view.seen.isEmpty());

    progress.rerunStarted(QStringLiteral("select 2"));
    now = 50;
    EXPECT_TRUE(progress.keepRunning(7));
    now = 1100;
    EXPECT_TRUE(progress.keepRunning(9));
    progress.rerunEnded();
    EXPECT_EQ(view.seen,
              QStringList({"start", "events", "show select 2", "9 rows 1100 ms", "events", "end"}));
    EXPECT_FALSE(progress.running());

    view.seen.clear();
    {
        StatementProgress::Run run(progress, QStringLiteral("select 3"));
        progress.rerunStarted(QStringLiteral("select 3"));
        progress.rerunEnded();
        EXPECT_TRUE(progress.running());
    }
    EXPECT_EQ(view.seen, QStringList({"start", "end"}));

    view.onEvents = [&] { progress.stop(); };
    progress.rerunStarted(QStringLiteral("select 4"));
    now = 2000;
    EXPECT_FALSE(progress.keepRunning(1));
    progress.rerunEnded();
    view.onEvents = nullptr;
    EXPECT_TRUE(progress.keepRunning(1));
}

} // namespace
