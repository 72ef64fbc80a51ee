// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testsupport/LauncherFiles.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace LauncherFiles {

// Creates small shell scripts for launcher tests and reads back what they recorded. A recorder
// script writes its arguments, one to a line, to an output file, and awaitLines waits for that
// file.
QString write(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString script(const QString& dir, const QString& name, const QByteArray& body) {
    const QString path = write(dir + QLatin1Char('/') + name, "#!/bin/sh\n" + body + '\n');
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup |
                                    QFile::ExeOther);
    return path;
}

QString recorder(const QString& dir, const QString& name, const QString& output) {
    const QByteArray out = QFile::encodeName(output);
    // Writing to a .part file and renaming it means the output appears only once complete, so
    // awaitLines cannot read half of it.
    return script(dir, name,
                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out + ".part'\n" +
                      "mv '" + out + ".part' '" + out + "'");
}

QStringList awaitLines(const QString& path) {
    // Checks every 10 ms for up to 5 seconds; if the file never comes, the open fails and the list
    // is empty.
    const QDeadlineTimer deadline(5000);
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(10);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Drops only the piece after the final newline, so an empty last argument survives: "a\n\n"
    // gives "a" and "".
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace LauncherFiles
