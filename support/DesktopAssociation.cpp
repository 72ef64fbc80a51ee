// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DesktopAssociation.h"

#include "support/DesktopEntry.h"
#include "support/Error.h"
#include "support/SystemError.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {

// How long one question to xdg-mime may take; a desktop that answers slower is passed by.
constexpr int LookupTimeoutMs = 3000;

// Waits for the process to end, at most LookupTimeoutMs. Meanwhile the program's windows
// go on painting and its timers run (the user's input waits): a slow desktop database
// does not freeze the window. False when it did not end in time.
bool awaitEnd(QProcess& process) {
    if (!QCoreApplication::instance())
        return process.waitForFinished(LookupTimeoutMs);
    if (process.state() != QProcess::NotRunning) {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        QTimer::singleShot(LookupTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return process.state() == QProcess::NotRunning;
}

// The first line xdg-mime prints for a query; empty when it fails, prints nothing or
// takes too long.
QString askXdgMime(const QString& xdgMime, const QStringList& query) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(xdgMime, QStringList{QStringLiteral("query")} + query);
    if (!awaitEnd(process)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput())
        .section(QLatin1Char('\n'), 0, 0)
        .trimmed();
}

// The command of the desktop's default program for the file; empty when there is none.
QStringList defaultProgram(const QString& file) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    const QString type = askXdgMime(xdgMime, {QStringLiteral("filetype"), file});
    if (!type.contains(QLatin1Char('/')))
        return {};
    const QString desktopId = askXdgMime(xdgMime, {QStringLiteral("default"), type});
    // xdg-mime may answer with a list; its first entry is the default.
    const QString entryPath =
        DesktopAssociation::findDesktopFile(desktopId.section(QLatin1Char(';'), 0, 0));
    if (entryPath.isEmpty())
        return {};
    try {
        return DesktopEntry(entryPath).commandFor(file);
    } catch (const Error&) {
        return {}; // an unreadable entry: the desktop's own opener has the last word
    }
}

} // namespace

QStringList DesktopAssociation::commandFor(const QString& file, int& errorCode) {
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists()) {
        errorCode = !file.isEmpty() && !info.absoluteDir().exists() ? 3 : 2;
        return {};
    }
    // An absolute path cannot be mistaken for an option by the program.
    const QString path = info.absoluteFilePath();
    QStringList command = defaultProgram(path);
    if (command.isEmpty()) {
        const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (!xdgOpen.isEmpty())
            command = QStringList{xdgOpen, path};
    }
    errorCode = command.isEmpty() ? SystemError::NoAssociation : 0;
    return command;
}

QString DesktopAssociation::findDesktopFile(const QString& desktopId) {
    if (!desktopId.endsWith(QLatin1String(".desktop")) || desktopId.contains(QLatin1Char('/')))
        return {};
    const QStringList dirs =
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString& dir : dirs) {
        const QString direct = dir + QLatin1Char('/') + desktopId;
        if (QFileInfo(direct).isFile())
            return direct;
        // An entry in a subdirectory has the relative path with "-" for "/" as its id.
        QDirIterator it(dir, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString found = it.next();
            QString id = QDir(dir).relativeFilePath(found);
            if (id.replace(QLatin1Char('/'), QLatin1Char('-')) == desktopId)
                return found;
        }
    }
    return {};
}
