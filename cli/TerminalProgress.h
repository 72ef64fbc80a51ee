// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/writer/ReportProgress.h"

#include <QElapsedTimer>
#include <QTextStream>

/// The progress of a report written from a terminal: "Zapsáno vět: 1200 z 100000" kept on
/// one line of standard error, rewritten a few times a second, ended with a line end.
class TerminalProgress : public ReportProgress {
public:
    explicit TerminalProgress(QTextStream& err) : m_err(err) {}

    void UkazPrubeh(const QString& title, bool hide) override;
    void ZacniPrubeh(qint64 position, qint64 count) override;
    bool KrokPrubehu() override;

    /// Whether standard error is a terminal: progress is shown there, nowhere else.
    static bool standardErrorIsTerminal();

private:
    void show();

    QTextStream& m_err;
    qint64 m_position = 0;
    qint64 m_count = 0;
    bool m_shown = false;
    QElapsedTimer m_sinceShown;
};
