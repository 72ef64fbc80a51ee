// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Files.h"

#include "support/WholeFileWriter.h"

#include <QFile>

// Copies in blocks of 64 KB, straight into a target under /dev/ and otherwise through
// WholeFileWriter. Its commit() comes only after the source has been read to its end, so an
// earlier failure returns with nothing committed.
bool KopirujSoubor(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // A device (a printer port) is written directly; a file is replaced whole.
    const bool device = target.startsWith(QLatin1String("/dev/"));
    QFile plain(target);
    WholeFileWriter whole(target);
    if (device ? !plain.open(QIODevice::WriteOnly) : !whole.open())
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (device ? plain.write(buffer, n) != n : !whole.write({buffer, n}))
            return false;
    }
    // Closing flushes what QFile still buffers, so the error can be asked for only afterwards.
    return device ? (plain.close(), plain.error() == QFile::NoError) : whole.commit();
}

int VerzePlatformy() {
    return 2;
}
