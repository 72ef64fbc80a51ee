// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/FileSaver.h"

#include "sheet/files/SheetFileError.h"

#include "support/WholeFileWriter.h"

// Passes a single block or a series of pieces through one writer, and commits only when the
// opening and every write succeeded.
void FileSaver::save(const QString& path, const QByteArray& bytes) {
    save(path, [&](const Pieces& write) { write(bytes); });
}

void FileSaver::save(const QString& path, const std::function<void(const Pieces&)>& produce) {
    WholeFileWriter file(path);
    bool written = file.open();
    // After a failure produce still runs to its end, but further pieces are dropped.
    produce(
        [&](QByteArrayView piece) { written = written && (piece.isEmpty() || file.write(piece)); });
    if (!written || !file.commit())
        throw SheetFileError(
            QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, file.errorString()));
}
