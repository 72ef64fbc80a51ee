// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/StatementWatcher.h"
#include "report/writer/ReportProgress.h"

#include <QString>

/// Ctrl+C (SIGINT) and SIGTERM while datoskop-cli works. The signal is only noted; the work
/// looks at the note where it can stop cleanly: a running statement is interrupted (a
/// writing one changes nothing; a commit under way is finished first), a report stops
/// after the record being written. A file being written lies in a staging directory
/// beside its place until it is complete, and a signal then removes that directory and
/// ends the program at once. Stopped work ends with 128 + the signal's number (130, 143).
namespace SignalStop {
/// Installs the handlers and the thread that acts on a signal; once, at the start.
void install();
/// The signal received so far (SIGINT or SIGTERM), or 0.
int received();
/// The exit status of work stopped by the signal received: 128 + its number.
int exitStatus();
/// Forgets a received signal (tests).
void reset();

/// Stops statements once a signal has come.
class Watcher : public StatementWatcher {
public:
    bool keepRunning(qint64 rowsRead) override;
};
/// The one watcher the commands give their queries.
Watcher& watcher();

/// Report progress that also stops the writer once a signal has come.
class StoppingProgress : public ReportProgress {
public:
    explicit StoppingProgress(ReportProgress& shown) : m_shown(shown) {}
    void UkazPrubeh(const QString& title, bool hide) override { m_shown.UkazPrubeh(title, hide); }
    void ZacniPrubeh(qint64 position, qint64 count) override {
        m_shown.ZacniPrubeh(position, count);
    }
    bool KrokPrubehu() override { return m_shown.KrokPrubehu() && received() == 0; }

private:
    ReportProgress& m_shown;
};

/// An output file written in a staging directory beside its place (the writer's own
/// temporary files go there too), put in place by commit. A signal before the commit, or
/// the object going away without one, removes the directory and leaves a file already at
/// the place as it was.
class StagedOutput {
public:
    /// Makes the staging directory; raises Error when it cannot.
    explicit StagedOutput(const QString& target);
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    /// Where the writer writes.
    const QString& path() const { return m_staged; }
    /// Puts the written file in place (a file replaced keeps its mode); false when a
    /// signal came first (the staging directory is then gone); raises Error when the file
    /// cannot be put in place.
    bool commit();

private:
    void removeStaging();

    QString m_target;
    QString m_directory;
    QString m_staged;
    QByteArray m_oldTmpDir;
    bool m_hadTmpDir = false;
    bool m_done = false;
};
} // namespace SignalStop
