// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

/// Writes a file whole or not at all (QSaveFile); failures raise SheetFileError naming it.
namespace FileSaver {
void save(const QString& path, const QByteArray& bytes);
}
