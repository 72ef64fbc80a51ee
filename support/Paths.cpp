// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Paths {

// Derives the program's directories from Qt's standard locations and the place of the executable.
// The results are plain strings: no directory is created here, so a caller about to write must see
// to that itself.
QString configDir() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/datoskop");
}

QString programDir() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (!exeDir.isEmpty() && QFileInfo(exeDir).isWritable())
        return exeDir;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/datoskop");
}

QString tempDir() {
    return QDir::tempPath();
}

QString iniPath(const QString& name) {
    // Any "/" marks a path, so "sub/a.ini" stays relative to the current directory.
    if (name.contains(QLatin1Char('/')))
        return name;
    return configDir() + QLatin1Char('/') + name;
}

} // namespace Paths
