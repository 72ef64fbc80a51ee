// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>

/// A CUPS scheduler of a test's own: its configuration, spool and socket in a fresh
/// directory, so the system's printers are never touched. While it runs, CUPS_SERVER points
/// the lp commands of this process at it.
class PrivateCups {
public:
    PrivateCups() = default;
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    /// Starts the scheduler; false with the reason in why() when it cannot run here
    /// (not installed, refused to start).
    bool start();
    /// Adds a raw queue sending its jobs to a TCP port of this machine; false with why().
    bool addRawQueue(const QString& name, int port);
    QString why() const { return m_why; }
    /// The end of the scheduler's error log, for a failing test's message.
    QString log() const;

private:
    QString m_dir;
    QProcess m_cupsd;
    QByteArray m_oldServer;
    bool m_hadServer = false;
    QString m_why;
};
