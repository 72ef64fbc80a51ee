// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The progress of a report being written, as the writer reports it: a window with a
/// gauge, time estimates and a cancel button in the program, nothing in a script.
class ReportProgress {
public:
    virtual ~ReportProgress() = default;

    /// hide false: shows the progress, titled with the text unless it is empty.
    /// hide true: hides the progress and lets it go.
    virtual void UkazPrubeh(const QString& title, bool hide) = 0;
    /// Starts counting at position of count steps.
    virtual void ZacniPrubeh(qint64 position, qint64 count) = 0;
    /// One step done; false when the user asked to stop.
    virtual bool KrokPrubehu() = 0;
};

/// Progress that shows nothing and never stops the writer (scripts, tests).
class SilentProgress : public ReportProgress {
public:
    void UkazPrubeh(const QString&, bool) override {}
    void ZacniPrubeh(qint64, qint64) override {}
    bool KrokPrubehu() override { return true; }
};
