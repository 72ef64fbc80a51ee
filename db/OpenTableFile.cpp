// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/TableFile.h"

#include "db/DbfLayout.h"
#include "db/DbfTable.h"
#include "db/ParadoxHeader.h"
#include "db/ParadoxTable.h"
#include "db/TableError.h"

#include <QFile>
#include <QFileInfo>

std::unique_ptr<TableFile> openTableFile(const QString& path, bool writable) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TableError::cannotOpen(path, file.errorString());
    const QByteArray head = file.read(128);
    file.close();
    if (DbfLayout::looksLikeDbf(head))
        return std::make_unique<DbfTable>(path, writable);
    if (ParadoxHeader::looksLikeParadox(head))
        return std::make_unique<ParadoxTable>(path, writable);
    throw Error(QStringLiteral("Soubor %1 není tabulka dBASE ani Paradox.")
                    .arg(QFileInfo(path).fileName()));
}
