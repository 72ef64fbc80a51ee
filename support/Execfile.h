// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

/// Priority of a started program: normal (the niceness we have), idle (nice 19), high
/// (nice -10) and real-time (nice -20); the last two need the right to raise priority and
/// start at the inherited niceness without it.
enum class TPriorityClass { pcNormal, pcIdle, pcHigh, pcRealTime };
/// How TExecFile waits: wRegular keeps the windows alive, wSuspend blocks the thread.
enum class TWaitStyle { wRegular, wSuspend };
/// How the started program's first window should be shown.
enum class TWindowStyle {
    wsNorm,
    wsMinimize,
    wsMaximize,
    wsHide,
    wsMinNoActivate,
    wsShowNoActivate
};

/// The show value a window style stands for (SW_SHOWNORMAL 1, SW_SHOWMINIMIZED 2,
/// SW_SHOWMAXIMIZED 3, SW_HIDE 0, SW_SHOWMINNOACTIVE 7, SW_SHOWNA 8).
int showValueOf(TWindowStyle style);
/// The niceness a priority class starts a program with; none for pcNormal.
std::optional<int> niceValueOf(TPriorityClass priority);

/// Starts a command line, and when asked falls back to the program the desktop associates
/// with the file it names. Never throws for a failed start: Execute() answers false, keeps
/// the Windows error code in ErrorCode() and calls OnFail.
///
/// The window style is kept with each start; the desktops give a starting program no
/// generic way to be told it, so nothing is passed on.
class TExecFile : public QObject {
    Q_OBJECT
public:
    /// Called after a failed start with the launcher as its sender.
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TExecFile(QObject* owner = nullptr);

    /// When the command line cannot be started as a program, start the program associated
    /// with the file it names. Default false.
    bool Associate() const { return m_associate; }
    void setAssociate(bool value) { m_associate = value; }
    /// The program (or with Associate the document) to start; at most 255 characters.
    const QString& CommandLine() const { return m_commandLine; }
    void setCommandLine(const QString& value) { m_commandLine = value; }
    /// Text appended to the command line after one blank; at most 255 characters.
    const QString& Parameters() const { return m_parameters; }
    void setParameters(const QString& value) { m_parameters = value; }
    TPriorityClass Priority() const { return m_priority; }
    void setPriority(TPriorityClass value) { m_priority = value; }
    /// Wait until the started program ends. Default false.
    bool Wait() const { return m_wait; }
    void setWait(bool value) { m_wait = value; }
    TWaitStyle WaitStyle() const { return m_waitStyle; }
    void setWaitStyle(TWaitStyle value) { m_waitStyle = value; }
    TWindowStyle WindowStyle() const { return m_windowStyle; }
    void setWindowStyle(TWindowStyle value) { m_windowStyle = value; }
    const TNotifyEvent& OnFail() const { return m_onFail; }
    void setOnFail(TNotifyEvent handler) { m_onFail = std::move(handler); }

    /// Starts as the properties say: the words of CommandLine, a blank and Parameters;
    /// with Associate and a failed first start, the associated program with CommandLine as
    /// its file argument followed by the words of Parameters. A command line over 511
    /// characters, or a property over 255, is not started (code 206). True when the
    /// program was started (and, with Wait, has ended).
    bool Execute();

    /// The Windows error code of the last failed start; 0 before any failure.
    int ErrorCode() const { return m_errorCode; }
    /// The process id of the last started program; 0 when the last start failed.
    qint64 ProcessId() const { return m_processId; }
    /// The show value of the last start (0 before the first).
    int ShowValue() const { return m_showValue; }
    /// True while Execute() waits for the program.
    bool Waiting() const { return m_waiting; }

private:
    int start(const QStringList& arguments);
    bool fail(int windowsCode);

    bool m_associate = false;
    QString m_commandLine;
    QString m_parameters;
    TPriorityClass m_priority = TPriorityClass::pcNormal;
    bool m_wait = false;
    TWaitStyle m_waitStyle = TWaitStyle::wRegular;
    TWindowStyle m_windowStyle = TWindowStyle::wsNorm;
    TNotifyEvent m_onFail;

    int m_errorCode = 0;
    qint64 m_processId = 0;
    int m_showValue = 0;
    bool m_waiting = false;
};
