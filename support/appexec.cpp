// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/appexec.h"

#include "support/AppExecText.h"
#include "support/ChildProcess.h"
#include "support/CommandLine.h"
#include "support/Execfile.h"
#include "support/SystemError.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// The launchers share one table of show values.
int showValueOf(TWindowState state) {
    switch (state) {
    case TWindowState::wsMinimized:
        return showValueOf(TWindowStyle::wsMinimize);
    case TWindowState::wsMaximized:
        return showValueOf(TWindowStyle::wsMaximize);
    case TWindowState::wsNormal:
        break;
    }
    // wsNormal ends here, as would a value outside the enumeration.
    return showValueOf(TWindowStyle::wsNorm);
}

bool isSeparator(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// A root that keeps its separator: "/", "\" or a drive root such as C:\.
bool isRoot(const QString& path) {
    // The caller has already found a separator at the end, so one character is a lone separator
    // and three with a colon in the middle are a drive root.
    return path.size() == 1 || (path.size() == 3 && path[1] == QLatin1Char(':'));
}

} // namespace

TAppExec::TAppExec(QObject* owner) : QObject(owner) {}

void TAppExec::setExePath(const QString& value) {
    if (value == m_exePath)
        return;
    m_exePath = value;
    // Emptiness is tested first because back() needs a character. One separator is removed at
    // most: "/data/" becomes "/data", but "/data//" becomes "/data/".
    if (!value.isEmpty() && isSeparator(value.back()) && !isRoot(value))
        m_exePath.chop(1);
}

void TAppExec::setWindowState(TWindowState state) {
    if (state == m_windowState)
        return;
    m_windowState = state;
    m_showValue = showValueOf(state);
}

// Joins without quoting, so this text serves for display and for the length check; Execute()
// builds the real argument list separately. "abc" with the single parameter "-x" gives "abc -x", 6
// characters.
QString TAppExec::CommandLineText() const {
    QString line = m_exeName;
    for (const QString& parameter : m_exeParams)
        line += QLatin1Char(' ') + parameter;
    return line;
}

void TAppExec::Execute() {
    // Checked before the directory changes, so a refused command leaves the process as it was. A
    // line of exactly MaxLength characters still passes.
    if (CommandLineText().size() > CommandLine::MaxLength) {
        m_errNo = SystemError::CommandTooLong;
        throw EAppExecWinExec(
            QStringLiteral("Příkaz je delší než %1 znaků").arg(CommandLine::MaxLength));
    }
    // The current directory belongs to the whole process and is not restored afterwards, even when
    // the start below fails. A failed change leaves m_errNo untouched.
    if (m_changeDir && !m_exePath.isEmpty() &&
        ::chdir(QFile::encodeName(m_exePath).constData()) != 0)
        throw EAppExecChDir(
            QStringLiteral("%1: %2").arg(m_exePath, QString::fromLocal8Bit(std::strerror(errno))));
    // The name stays one word; each parameter line is split as a shell would.
    QStringList arguments{m_exeName};
    // One parameter line may yield several arguments: "-a -b" becomes two.
    for (const QString& parameter : m_exeParams)
        arguments += CommandLine::split(parameter);
    ChildProcess process;
    const int error =
        process.start(arguments, std::nullopt,
                      m_wait ? ChildProcess::Mode::Waitable : ChildProcess::Mode::Detached);
    if (error != 0) {
        // start() reports an errno value, so ENOENT is stored as 2. It must be stored before
        // ErrorText(), which reads m_errNo.
        m_errNo = windowsErrorCode(error);
        throw EAppExecWinExec(ErrorText());
    }
    if (m_wait) {
        // Blocks the calling thread. The 0 set next says that the program was started and waited
        // for, not how it ended.
        process.waitBlocking();
        m_errNo = 0;
    }
}

QString TAppExec::ErrorText() const {
    return AppExecErrorText(m_errNo);
}

void SpustPrikaz(const QString& program, const QString& parameters, TWindowState windowState,
                 bool wait) {
    TAppExec exec;
    // The command runs in the caller's current directory, so relative names in the parameters keep
    // their meaning.
    exec.setChangeDir(false);
    exec.setWait(wait);
    exec.setWindowState(windowState);
    exec.setExeName(program.isEmpty() ? QStringLiteral("command.com") : program);
    exec.ExeParams().clear();
    // The whole text is one list entry, split into words only in Execute(). Empty parameters still
    // add an entry, so CommandLineText() then ends with a blank.
    exec.ExeParams() << parameters;
    exec.Execute();
}
