// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Error.h"

#include <QFileInfo>
#include <QString>

/// Errors of the table readers: every message names the file and the fault.
namespace TableError {
/// "Tabulka NAME je poškozená: fault"
inline Error damaged(const QString& path, const QString& fault) {
    return Error(
        QStringLiteral("Tabulka %1 je poškozená: %2.").arg(QFileInfo(path).fileName(), fault));
}
/// "Soubor NAME nelze otevřít: reason"
inline Error cannotOpen(const QString& path, const QString& reason) {
    return Error(
        QStringLiteral("Soubor %1 nelze otevřít: %2.").arg(QFileInfo(path).fileName(), reason));
}
/// "Do tabulky NAME nelze zapsat: reason"
inline Error cannotWrite(const QString& path, const QString& reason) {
    return Error(
        QStringLiteral("Do tabulky %1 nelze zapsat: %2.").arg(QFileInfo(path).fileName(), reason));
}
/// "Tabulka NAME je zamčená: ..." Another program (or statement) kept the table or the
/// record locked longer than the wait limit.
inline Error locked(const QString& path) {
    return Error(QStringLiteral("Tabulka %1 je zamčená: právě do ní zapisuje někdo "
                                "jiný. Zkuste to znovu později.")
                     .arg(QFileInfo(path).fileName()));
}
/// "Soubor NAME se změnil během čtení." Another program cut the file short while it was read.
inline Error changedWhileReading(const QString& path) {
    return Error(
        QStringLiteral("Soubor %1 se změnil během čtení.").arg(QFileInfo(path).fileName()));
}
/// "Tabulka NAME, věta ROW, pole FIELD: message" for a value that cannot be read as asked.
inline Error inValue(const QString& path, qint64 row, const QString& field,
                     const QString& message) {
    return Error(QStringLiteral("Tabulka %1, věta %2, pole %3: %4")
                     .arg(QFileInfo(path).fileName())
                     .arg(row + 1)
                     .arg(field, message));
}
} // namespace TableError
