// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FilePaths.h"

#include <QFile>
#include <QFileInfo>

namespace FilePaths {

// Splits a path at its last "/" and reads file sizes; the two parts of a split join back into the
// whole path.
QString JmenoSouboru(const QString& path) {
    // Without a "/" lastIndexOf gives -1, so mid(0) returns the whole text.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString CestaSouboru(const QString& path) {
    return path.left(path.size() - JmenoSouboru(path).size());
}

std::optional<qint64> fileSize(const QString& path) {
    if (QFileInfo(path).isDir())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.size();
}

} // namespace FilePaths
