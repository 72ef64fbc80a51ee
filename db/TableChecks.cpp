// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/TableChecks.h"

#include "db/TableError.h"

// Guards that return silently when the request is acceptable and otherwise throw a Czech message
// with the file's name, without its directory.
void TableChecks::row(const QString& path, qint64 row, qint64 rows) {
    // The message counts from 1: asking for row 4 of a table with 4 rows reports row 5.
    if (row < 0 || row >= rows)
        throw Error(QStringLiteral("Řádek %1 v tabulce %2 neexistuje.")
                        .arg(row + 1)
                        .arg(QFileInfo(path).fileName()));
}

void TableChecks::writable(const QString& path, bool isWritable, qsizetype values,
                           qsizetype fields) {
    if (!isWritable)
        throw TableError::cannotWrite(path, QStringLiteral("tabulka je otevřena jen pro čtení"));
    // The default of -1 skips this comparison, for callers with no list of values; an empty list
    // is still compared.
    if (values >= 0 && values != fields)
        throw TableError::cannotWrite(
            path, QStringLiteral("věta má %1 polí, zadáno %2 hodnot").arg(fields).arg(values));
}

void TableChecks::newTable(const QString& path, qsizetype fields) {
    if (QFileInfo::exists(path))
        throw TableError::cannotWrite(path, QStringLiteral("soubor již existuje"));
    if (fields < 1 || fields > 255)
        throw TableError::cannotWrite(path, QStringLiteral("tabulka musí mít 1 až 255 polí"));
}
