// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/writer/ReportProgress.h"

#include <QStringList>

/// Progress for tests: records what the writer reports and asks to stop after a number
/// of steps.
class ProgressLog : public ReportProgress {
public:
    /// The step after which KrokPrubehu answers false (0: never).
    explicit ProgressLog(int stopAfter = 0) : m_stopAfter(stopAfter) {}

    void UkazPrubeh(const QString& title, bool hide) override {
        calls << (hide ? QStringLiteral("hide") : QStringLiteral("show:") + title);
    }
    void ZacniPrubeh(qint64 position, qint64 count) override {
        calls << QStringLiteral("start:%1/%2").arg(position).arg(count);
    }
    bool KrokPrubehu() override {
        ++steps;
        return m_stopAfter == 0 || steps < m_stopAfter;
    }

    QStringList calls;
    int steps = 0;

private:
    int m_stopAfter;
};
