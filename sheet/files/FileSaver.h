// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

/// Writes a file whole or not at all (WholeFileWriter); failures raise SheetFileError naming
/// it and giving the system's reason.
namespace FileSaver {
void save(const QString& path, const QByteArray& bytes);
/// Hands out the pieces of a file, in order and one at a time.
using Pieces = std::function<void(QByteArrayView)>;
/// Writes the pieces `produce` hands to its argument as one file, each as it comes.
void save(const QString& path, const std::function<void(const Pieces&)>& produce);
} // namespace FileSaver
