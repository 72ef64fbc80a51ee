// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/calculator/CalculatorPrograms.h"

#include <QtGlobal>

/// The desktop calculator the viewer hands values to: the first of CalculatorProgram::all()
/// installed is started; a running one (any of them) is found on X11 by its window class,
/// brought to the front and given the value as typed keys (X11 test extension). Without an
/// X11 display no window is found, so nothing can be sent.
class DesktopCalculator {
public:
    /// A calculator window: its X11 id and the program it belongs to.
    struct Window {
        quint64 id = 0;
        const CalculatorProgram* program = nullptr;
        explicit operator bool() const { return id != 0; }
    };

    /// Whether an X11 display answers (DISPLAY set and open).
    static bool displayAvailable();
    /// The shown window of a running calculator of ours; none without X11.
    static Window find();
    /// Restores the window, brings it to the front and waits (at most a second) until it has
    /// the keyboard; raises Error when it does not get it, so no key can go astray.
    static void activate(const Window& window);
    /// Activates the window, then types the keys of the text (CalculatorProgram::keysFor).
    static void send(const Window& window, const QString& text);
    /// Activates the window, then presses the keys one after the other: X11 key names,
    /// "ctrl+" before a name holds Control ("ctrl+c"). A key the keyboard lacks raises Error
    /// before any is pressed.
    static void press(const Window& window, const QStringList& keys);
    /// Starts the first calculator installed, detached, with the caller's environment and
    /// directory. Its process id; 0 when none is installed or it could not start.
    static qint64 start();
};
