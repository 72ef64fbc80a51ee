// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalProgress.h"

#include <algorithm>

#include <unistd.h>

namespace {
// Keeps a count of records on one line of the given stream: ZacniPrubeh sets the start and the
// total, KrokPrubehu counts on and repaints once 200 ms have passed or the total is reached, and
// UkazPrubeh ends the line.
constexpr qint64 RepaintMs = 200;
}

bool TerminalProgress::standardErrorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

void TerminalProgress::UkazPrubeh(const QString&, bool hide) {
    if (!hide || !m_shown)
        return;
    // Painted once more, since the last steps may have fallen within the repaint interval.
    show();
    m_err << '\n';
    m_err.flush();
    m_shown = false;
}

void TerminalProgress::ZacniPrubeh(qint64 position, qint64 count) {
    m_position = position;
    m_count = count;
    show();
}

bool TerminalProgress::KrokPrubehu() {
    ++m_position;
    if (m_sinceShown.elapsed() >= RepaintMs || m_position == m_count)
        show();
    return true;
}

void TerminalProgress::show() {
    // The writer's last step (the totals row) is not a record.
    const qint64 written = std::min(m_position, m_count);
    m_err << QStringLiteral("\rZapsáno vět: %1 z %2").arg(written).arg(m_count);
    m_err.flush();
    m_shown = true;
    m_sinceShown.start();
}
