// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

/// The OLE2 compound file around a workbook stream, through libgsf.
namespace OleStorage {
/// An OLE2 file image holding one stream of the given name.
QByteArray build(const QString& streamName, const QByteArray& stream);
/// Writes an OLE2 file holding one stream straight to disk (no second copy in memory), into
/// a temporary file beside `path` that then replaces it: written whole or not at all.
/// Failures raise SheetFileError naming the file.
void save(const QString& path, const QString& streamName, const QByteArray& stream);

/// The workbook stream ("Workbook", or "Book" of older writers, any letter case) of an OLE2
/// file image. Throws SheetFileError saying why when the image is not a readable OLE2 file
/// or holds no workbook (an encrypted .xlsx package is reported as encrypted).
QByteArray readWorkbookStream(const QByteArray& image);

/// True when the bytes begin with the OLE2 signature.
bool isOle(const QByteArray& bytes);
} // namespace OleStorage
