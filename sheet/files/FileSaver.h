// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <span>

/// Writes a file whole or not at all (WholeFileWriter); failures raise SheetFileError naming
/// it and giving the system's reason.
namespace FileSaver {
void save(const QString& path, const QByteArray& bytes);
/// Writes the pieces one after the other as one file.
void save(const QString& path, std::span<const QByteArray> pieces);
} // namespace FileSaver
