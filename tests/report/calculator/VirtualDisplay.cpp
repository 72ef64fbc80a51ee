// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/report/calculator/VirtualDisplay.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

// Runs an Xvfb process for the tests, points DISPLAY at it and reads the clipboard of that
// display. The constructor either ends with DISPLAY set or leaves a reason in m_failure and the
// environment untouched, so callers check failure() first. The destructor stops the server and
// then puts the earlier DISPLAY back. The clipboard reader opens a connection of its own through
// DISPLAY and so needs no object.
VirtualDisplay::VirtualDisplay() : m_previousDisplay(qgetenv("DISPLAY")) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        m_failure = QStringLiteral("Xvfb is not installed");
        return;
    }
    // -displayfd: the server picks a free display and writes its number to our pipe.
    // -noreset: without it the server starts over whenever its last client goes (our own
    // short connections that look for the calculator), and a client connecting meanwhile,
    // such as the calculator being started, is turned away.
    m_server.start(xvfb,
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                    QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    QElapsedTimer waited;
    waited.start();
    // The number may arrive in pieces, so reading goes on until its newline, for 10 seconds at
    // most. The loop also ends early if the server has exited.
    while (!number.contains('\n') && waited.elapsed() < 10000 &&
           m_server.state() != QProcess::NotRunning) {
        m_server.waitForReadyRead(100);
        number += m_server.readAllStandardOutput();
    }
    // Digits without the newline count as a failure too, since the number could be incomplete.
    if (!number.contains('\n')) {
        m_failure = QStringLiteral("Xvfb did not start: ") +
                    QString::fromLocal8Bit(m_server.readAllStandardError());
        m_server.kill();
        m_server.waitForFinished();
        return;
    }
    // "99\n" becomes ":99".
    qputenv("DISPLAY", ":" + number.trimmed());
}

VirtualDisplay::~VirtualDisplay() {
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate(); // its clients lose the display and end
        // A server that ignores the polite request for 5 seconds is killed, so that no process is
        // left behind.
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }
    if (m_previousDisplay.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", m_previousDisplay);
}

QString VirtualDisplay::clipboardText(int timeoutMs) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return {};
    // The window is never mapped; it only gives the selection owner a place to put the text.
    const ::Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom property = XInternAtom(d, "DATOSKOP_CLIPBOARD", False);
    // The request is asynchronous: the owner writes the text into the property, and a
    // SelectionNotify event then tells this window.
    XConvertSelection(d, clipboard, utf8, property, window, CurrentTime);
    XFlush(d);
    QString text;
    QElapsedTimer waited;
    waited.start();
    XEvent event;
    while (waited.elapsed() < timeoutMs) {
        // This check does not block, which lets the timeout work even if no owner ever answers.
        if (!XCheckTypedWindowEvent(d, window, SelectionNotify, &event)) {
            QThread::msleep(10);
            continue;
        }
        // None means that nobody owns the clipboard or the owner could not supply UTF-8; the text
        // stays empty.
        if (event.xselection.property != None) {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            // The length is in 32-bit units, so at most 4096 bytes are read.
            if (XGetWindowProperty(d, window, property, 0, 1024, True, AnyPropertyType, &type,
                                   &format, &count, &after, &data) == Success &&
                data)
                text = QString::fromUtf8(reinterpret_cast<const char*>(data),
                                         static_cast<qsizetype>(count));
            if (data)
                XFree(data);
        }
        break;
    }
    XDestroyWindow(d, window);
    XCloseDisplay(d);
    return text;
}
