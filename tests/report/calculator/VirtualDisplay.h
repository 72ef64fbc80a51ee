// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>

/// A virtual X server (Xvfb) for one test program: started on a free display number, made
/// this process's DISPLAY, stopped (with every client on it) when the object goes away.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// Empty when the server runs; else why it could not start.
    const QString& failure() const { return m_failure; }

    /// The text the owner of the CLIPBOARD selection hands out, or empty after the timeout.
    static QString clipboardText(int timeoutMs = 2000);

private:
    QProcess m_server;
    QByteArray m_previousDisplay;
    QString m_failure;
};
