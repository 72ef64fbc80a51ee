// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DefaultAliases.h"

#include "support/IniFile.h"
#include "support/Paths.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace DefaultAliases {

QString baseDirectory() {
    // The generic location carries no application name, so every program that calls this gets the
    // same directory.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/datoskop");
}

bool ensure() {
    const QString name = QStringLiteral("Aliasy.ini");
    // Only the file's existence counts; its contents are not looked at.
    if (QFileInfo::exists(Paths::iniPath(name)))
        return false;
    const QString base = baseDirectory();
    IniFile(name).writeSection(QStringLiteral("Aliasy"),
                               {{QStringLiteral("GLOBAL"), base},
                                {QStringLiteral("Sklady"), base + QStringLiteral("/historie")},
                                {QStringLiteral("Temp"), base + QStringLiteral("/temp")}});
    // Reached only when writeSection did not throw, so true means the section was written.
    return true;
}

} // namespace DefaultAliases
