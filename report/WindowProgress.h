// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/writer/ReportProgress.h"

#include <memory>

class TGener_F;

/// The writer's progress in the program: a progress window made anew for every report
/// and destroyed when the report is written.
class WindowProgress : public ReportProgress {
public:
    WindowProgress();
    ~WindowProgress() override;

    void UkazPrubeh(const QString& title, bool hide) override;
    void ZacniPrubeh(qint64 position, qint64 count) override;
    bool KrokPrubehu() override;

    /// The window while it exists.
    TGener_F* window() const { return m_window.get(); }

private:
    std::unique_ptr<TGener_F> m_window;
};
