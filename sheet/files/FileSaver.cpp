// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/FileSaver.h"

#include "sheet/files/SheetFileError.h"

#include <QSaveFile>

void FileSaver::save(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw SheetFileError(
            QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, file.errorString()));
}
