// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/EAppExec.h"

#include <QObject>
#include <QString>
#include <QStringList>

/// How the started program's first window should be shown.
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

/// Starts a named program with a list of parameters, optionally in a directory of its own
/// and waiting for its end; a failed start raises EAppExecWinExec with the French text of
/// the error number.
///
/// The window state is kept with its show value; the desktops give a starting program no
/// generic way to be told it, so nothing is passed on.
class TAppExec : public QObject {
    Q_OBJECT
public:
    explicit TAppExec(QObject* owner = nullptr);

    /// Make ExePath the current directory of this program before starting. Default true.
    bool ChangeDir() const { return m_changeDir; }
    void setChangeDir(bool value) { m_changeDir = value; }
    /// −1 until something was started; the Windows error code after a failed start; 0
    /// after a run that was waited for.
    int ErrNo() const { return m_errNo; }
    /// The program to start, one word even with blanks in it (looked up in PATH when it
    /// holds no "/").
    const QString& ExeName() const { return m_exeName; }
    void setExeName(const QString& value) { m_exeName = value; }
    /// The parameters, one per line; each line is split into words as a shell would.
    QStringList& ExeParams() { return m_exeParams; }
    const QStringList& ExeParams() const { return m_exeParams; }
    void setExeParams(const QStringList& lines) { m_exeParams = lines; }
    /// The directory to change to, kept without a trailing separator.
    const QString& ExePath() const { return m_exePath; }
    /// Stores a changed value without its trailing "/" or "\"; a lone separator, a drive
    /// root such as C:\ and an empty value are stored as they are.
    void setExePath(const QString& value);
    /// Wait until the started program ends (blocking). Default false.
    bool Wait() const { return m_wait; }
    void setWait(bool value) { m_wait = value; }
    TWindowState WindowState() const { return m_windowState; }
    /// A new state also sets the show value (1, 2 or 3); the current state changes nothing.
    void setWindowState(TWindowState state);
    /// The show value kept beside the window state; 1 at first.
    int ShowValue() const { return m_showValue; }

    /// The command line as text: ExeName and each parameter line after one blank.
    QString CommandLineText() const;
    /// Starts the program. Raises EAppExecChDir when ExePath cannot be entered and
    /// EAppExecWinExec when the program cannot be started, and refuses a command line over
    /// 511 characters the same way (ErrNo 206) before anything is changed.
    void Execute();
    /// The text of the error number ErrNo.
    QString ErrorText() const;

private:
    bool m_changeDir = true;
    int m_errNo = -1;
    QString m_exeName;
    QStringList m_exeParams;
    QString m_exePath;
    bool m_wait = false;
    TWindowState m_windowState = TWindowState::wsNormal;
    int m_showValue = 1;
};

/// Runs one command line: the program ("command.com" when empty) with the parameters as
/// its single parameter line, in the current directory, waiting when asked. Errors of
/// TAppExec::Execute reach the caller.
void SpustPrikaz(const QString& program, const QString& parameters, TWindowState windowState,
                 bool wait);
