// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <optional>
#include <sys/types.h>

/// Starts one program from an argument list, never through a shell, and waits for it when
/// asked. The program runs in a session of its own, with standard input from /dev/null and
/// none of our other open files.
class ChildProcess {
public:
    /// How the started program is left.
    enum class Mode {
        Detached, ///< runs on alone: nothing of it is kept, it leaves no zombie behind
        Waitable  ///< stays our child until waitBlocking() or waitProcessingEvents()
    };

    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Starts arguments[0] (looked up in PATH when it holds no "/") with the rest as its
    /// arguments. niceValue, when given, is the niceness the program starts with; a value
    /// the system does not permit leaves the inherited one. Returns 0, or the errno of the
    /// failure (ENOENT for an empty list).
    int start(const QStringList& arguments, std::optional<int> niceValue, Mode mode);

    /// The id of the last started program; 0 when none was started.
    qint64 processId() const { return m_pid; }

    /// Blocks the calling thread until the waitable program has ended.
    void waitBlocking();

    /// Waits for the waitable program while the thread's events are processed (blocks
    /// when there is no application object). False when the application was told to quit
    /// meanwhile: the wait stops there and the program runs on.
    bool waitProcessingEvents();

private:
    bool reap(bool block);

    pid_t m_pid = 0;
    bool m_waitable = false;
};
