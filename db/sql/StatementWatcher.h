// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Told now and then while a statement of an engine runs (from SQLite's progress handler,
/// on the thread that runs the statement), so that a window can repaint and the user, or a
/// signal, can stop it.
class StatementWatcher {
public:
    virtual ~StatementWatcher() = default;
    /// rowsRead: the table rows the engine has read so far. False stops the statement: it
    /// fails with StatementInterrupted, and a statement that writes changes nothing.
    virtual bool keepRunning(qint64 rowsRead) = 0;
    /// A result's statement works again after its first run (rows read past its dataset's
    /// cache, or further on): the watcher shows that work, and lets it be stopped, as it
    /// did the first run. Pairs with rerunEnded(); inside a run already watched it is part
    /// of that run.
    virtual void rerunStarted(const QString& statement) { Q_UNUSED(statement); }
    virtual void rerunEnded() {}
};
