// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/SiblingFile.h"

#include <QDir>
#include <QFileInfo>

QString findSiblingFile(const QString& tablePath, const QString& extension) {
    const QFileInfo info(tablePath);
    const QDir dir = info.dir();
    const QString base = info.completeBaseName();
    // The usual spellings first, so a large directory is listed only when they miss.
    for (const QString& candidate :
         {base + u'.' + extension.toLower(), base + u'.' + extension.toUpper()})
        if (QFileInfo(dir.filePath(candidate)).isFile())
            return dir.filePath(candidate);
    const QString wanted = base + u'.' + extension;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}
