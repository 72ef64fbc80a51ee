// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

/// Told now and then while a statement of an engine runs (from SQLite's progress handler,
/// on the thread that runs the statement), so that a window can repaint and the user, or a
/// signal, can stop it.
class StatementWatcher {
public:
    virtual ~StatementWatcher() = default;
    /// rowsRead: the table rows the engine has read so far. False stops the statement: it
    /// fails with StatementInterrupted, and a statement that writes changes nothing.
    virtual bool keepRunning(qint64 rowsRead) = 0;
};
