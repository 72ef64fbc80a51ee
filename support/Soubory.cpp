// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Soubory.h"

#include <QFile>
#include <QSaveFile>

// Copies a file in pieces of up to 64 KB, choosing by the target's path between a plain file and a
// save file as the output.
bool KopirujSoubor(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // A device (a printer port) is written directly; a file is replaced whole.
    QFile plain(target);
    QSaveFile whole(target);
    const bool device = target.startsWith(QLatin1String("/dev/"));
    QIODevice& out = device ? static_cast<QIODevice&>(plain) : static_cast<QIODevice&>(whole);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        // Leaving before commit() discards the temporary file of a QSaveFile, whereas bytes
        // already sent to a device stay sent.
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return false;
    }
    // Closing flushes the buffered bytes, so the error is read only after close().
    return device ? (plain.close(), plain.error() == QFile::NoError) : whole.commit();
}

int VerzePlatformy() {
    return 2;
}
