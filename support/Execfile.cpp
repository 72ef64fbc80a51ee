// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Execfile.h"

#include "support/ChildProcess.h"
#include "support/CommandLine.h"
#include "support/DesktopAssociation.h"
#include "support/SystemError.h"

#include <QCoreApplication>

namespace {

// The longest CommandLine and Parameters the launcher takes.
constexpr int MaxPropertyLength = 255;

} // namespace

int showValueOf(TWindowStyle style) {
    switch (style) {
    case TWindowStyle::wsNorm:
        return 1;
    case TWindowStyle::wsMinimize:
        return 2;
    case TWindowStyle::wsMaximize:
        return 3;
    case TWindowStyle::wsHide:
        return 0;
    case TWindowStyle::wsMinNoActivate:
        return 7;
    case TWindowStyle::wsShowNoActivate:
        return 8;
    }
    // Reached only by a value cast in from outside the enumeration; it then counts as wsNorm.
    return 1;
}

std::optional<int> niceValueOf(TPriorityClass priority) {
    switch (priority) {
    case TPriorityClass::pcNormal:
        return std::nullopt;
    case TPriorityClass::pcIdle:
        return 19;
    case TPriorityClass::pcHigh:
        return -10;
    case TPriorityClass::pcRealTime:
        return -20;
    }
    return std::nullopt;
}

TExecFile::TExecFile(QObject* owner) : QObject(owner) {}

// Tries the command line as a program first and, only if that fails and m_associate is set, the
// program the desktop names for it. Each way out with a failure goes through fail(), so the
// handler runs at most once per call.
bool TExecFile::Execute() {
    m_showValue = showValueOf(m_windowStyle);
    // Cleared before the length checks, so a refused command line also leaves 0. m_errorCode is
    // not cleared: after a success it still holds the code of the last failure.
    m_processId = 0;
    if (m_commandLine.size() > MaxPropertyLength || m_parameters.size() > MaxPropertyLength)
        return fail(SystemError::CommandTooLong);
    // The first try: the command line itself, its words split as a shell would.
    const QString line = m_commandLine + QLatin1Char(' ') + m_parameters;
    // The numbers start() gives are system errors and pass through windowsErrorCode() below;
    // lookupError goes to fail() as it is.
    int error = start(CommandLine::split(line));
    if (error != 0 && m_associate) {
        int lookupError = 0;
        // The command line goes in unsplit, so a document name with blanks in it stays one name.
        const QStringList program = DesktopAssociation::commandFor(m_commandLine, lookupError);
        if (program.isEmpty())
            return fail(lookupError);
        // The program's words (the file among them), a blank and the parameters.
        if (program.join(QLatin1Char(' ')).size() + 1 + m_parameters.size() >
            CommandLine::MaxLength)
            return fail(SystemError::CommandTooLong);
        error = start(program + CommandLine::split(m_parameters));
    }
    if (error != 0)
        return fail(windowsErrorCode(error));
    return true;
}

int TExecFile::start(const QStringList& arguments) {
    ChildProcess process;
    const int error =
        process.start(arguments, niceValueOf(m_priority),
                      m_wait ? ChildProcess::Mode::Waitable : ChildProcess::Mode::Detached);
    if (error != 0)
        return error;
    // Stored before the wait, so code run by events during the wait can already read ProcessId().
    m_processId = process.processId();
    if (m_wait) {
        m_waiting = true;
        if (m_waitStyle == TWaitStyle::wSuspend) {
            process.waitBlocking();
        } else if (process.waitProcessingEvents()) {
            QCoreApplication::processEvents();
        }
        m_waiting = false;
    }
    return 0;
}

bool TExecFile::fail(int windowsCode) {
    // Stored before the handler is called, so that the handler can read ErrorCode().
    m_errorCode = windowsCode;
    if (m_onFail)
        m_onFail(this);
    return false;
}
