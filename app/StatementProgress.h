// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/StatementWatcher.h"

#include <QString>

#include <functional>

/// The progress of a console statement, on the one thread that runs it: SQLite calls in
/// now and then (keepRunning); at most every EventsEveryMs the pending events are let
/// through, so that the window repaints and the user can stop the statement, and once the
/// statement has run for ShowAfterMs a small window shows it with the rows read and the
/// time. A result's statement working again later (rows read past the result's cache for
/// the grid or a report) is a run of its own, whose hourglass shows only once it takes a
/// while (at the first call); inside a run it is part of that run. Outside a run the calls
/// cost nothing.
class StatementProgress : public StatementWatcher {
public:
    /// What the user sees of a running statement.
    class View {
    public:
        virtual ~View() = default;
        /// A run starts: the hourglass; input meant for other windows waits.
        virtual void runStarted() = 0;
        /// The run takes long: the progress window appears with the statement.
        virtual void showStatement(const QString& statement) = 0;
        virtual void showProgress(qint64 rowsRead, qint64 elapsedMs) = 0;
        /// Lets the pending events through (repaints, "&Přerušit", Esc).
        virtual void processEvents() = 0;
        /// The run is over: the window and the hourglass go.
        virtual void runEnded() = 0;
    };
    /// Milliseconds from any fixed point (tests give their own clock).
    using Clock = std::function<qint64()>;

    static constexpr qint64 ShowAfterMs = 1000;
    static constexpr qint64 EventsEveryMs = 40;

    explicit StatementProgress(View& view, Clock clock = {});

    /// One statement's run, from construction to destruction.
    class Run {
    public:
        Run(StatementProgress& progress, const QString& statement);
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        StatementProgress& m_progress;
    };

    /// "&Přerušit" or Esc: the running statement stops at the next call.
    void stop() { m_stopRequested = m_running; }
    bool running() const { return m_running; }
    /// Whether the progress window has appeared in the current (or last) run.
    bool windowShown() const { return m_shown; }
    /// How long a statement runs before the window appears (tests shorten it).
    void setShowAfter(qint64 ms) { m_showAfterMs = ms; }

    bool keepRunning(qint64 rowsRead) override;
    void rerunStarted(const QString& statement) override;
    void rerunEnded() override;

private:
    void begin(const QString& statement, bool viewNow);
    void end();

    View& m_view;
    Clock m_clock;
    QString m_statement;
    qint64 m_showAfterMs = ShowAfterMs;
    qint64 m_start = 0;
    qint64 m_lastEvents = 0;
    bool m_running = false;
    bool m_shown = false;
    bool m_stopRequested = false;
    bool m_inEvents = false;    ///< a statement run while events are let through is not watched
    bool m_viewStarted = false; ///< the view was told the run started
    int m_reruns = 0;           ///< rerunStarted() calls not yet ended
    bool m_rerunRuns = false;   ///< the outermost of them made the run
};
