// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatementProgress.h"

#include <QElapsedTimer>

#include <utility>

namespace {
// Paces what the view sees while a statement works. A Run, or the outermost rerun outside one,
// goes through begin() and end(), which reset the shared state; in between, each keepRunning()
// compares the clock with the last event pass and the start, then answers whether to go on. A Run
// tells the view at once, a rerun only at its first keepRunning().
qint64 monotonicMs() {
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}
} // namespace

StatementProgress::StatementProgress(View& view, Clock clock)
    : m_view(view), m_clock(clock ? std::move(clock) : Clock(&monotonicMs)) {}

StatementProgress::Run::Run(StatementProgress& progress, const QString& statement)
    : m_progress(progress) {
    progress.begin(statement, true);
}

StatementProgress::Run::~Run() {
    m_progress.end();
}

void StatementProgress::begin(const QString& statement, bool viewNow) {
    m_statement = statement;
    m_start = m_clock();
    m_lastEvents = m_start;
    m_shown = false;
    m_stopRequested = false;
    m_running = true;
    m_viewStarted = viewNow;
    if (viewNow)
        m_view.runStarted();
}

void StatementProgress::end() {
    m_running = false;
    m_stopRequested = false;
    // A rerun that ended before its first keepRunning() never started the view, so runEnded() is
    // not sent for it.
    if (std::exchange(m_viewStarted, false))
        m_view.runEnded();
}

void StatementProgress::rerunStarted(const QString& statement) {
    if (m_reruns++ == 0 && !m_running) {
        m_rerunRuns = true;
        begin(statement, false);
    }
}

void StatementProgress::rerunEnded() {
    if (--m_reruns == 0 && std::exchange(m_rerunRuns, false))
        end();
}

bool StatementProgress::keepRunning(qint64 rowsRead) {
    if (!m_running || m_inEvents)
        return true;
    if (!m_viewStarted) {
        m_viewStarted = true;
        m_view.runStarted();
    }
    const qint64 now = m_clock();
    if (now - m_lastEvents < EventsEveryMs)
        return !m_stopRequested;
    m_lastEvents = now;
    if (!m_shown && now - m_start >= m_showAfterMs) {
        m_shown = true;
        m_view.showStatement(m_statement);
    }
    if (m_shown)
        m_view.showProgress(rowsRead, now - m_start);
    // Handlers run from processEvents() may read rows and come back here; the flag makes those
    // calls return at once instead of nesting event passes.
    m_inEvents = true;
    m_view.processEvents();
    m_inEvents = false;
    return !m_stopRequested;
}
