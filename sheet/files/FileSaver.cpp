// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/FileSaver.h"

#include "sheet/files/SheetFileError.h"

#include "support/WholeFileWriter.h"

void FileSaver::save(const QString& path, const QByteArray& bytes) {
    if (const auto reason = WholeFileWriter::save(path, bytes))
        throw SheetFileError(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, *reason));
}
