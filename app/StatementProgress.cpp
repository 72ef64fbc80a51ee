// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatementProgress.h"

#include <QElapsedTimer>

namespace {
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
    progress.m_statement = statement;
    progress.m_start = progress.m_clock();
    progress.m_lastEvents = progress.m_start;
    progress.m_shown = false;
    progress.m_stopRequested = false;
    progress.m_running = true;
    progress.m_view.runStarted();
}

StatementProgress::Run::~Run() {
    m_progress.m_running = false;
    m_progress.m_stopRequested = false;
    m_progress.m_view.runEnded();
}

bool StatementProgress::keepRunning(qint64 rowsRead) {
    if (!m_running || m_inEvents)
        return true;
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
    m_inEvents = true;
    m_view.processEvents();
    m_inEvents = false;
    return !m_stopRequested;
}
