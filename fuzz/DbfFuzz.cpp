// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the dBASE reader as a table file: opening either fails with
// Error or every value of every row can be read, never a crash or a read out of bounds.
#include "db/DbfTable.h"
#include "support/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A directory of its own: the reader lists the table's directory for its memo file.
    static const QString path = [] {
        const QString dir = QDir::temp().filePath(
            QStringLiteral("datoskop-fuzz-%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(dir);
        return QDir(dir).filePath(QStringLiteral("fuzz.dbf"));
    }();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    try {
        DbfTable table(path, false);
        const qint64 rows = std::min<qint64>(table.recordCount(), 1000);
        for (qint64 row = 0; row < rows; ++row)
            for (int f = 0; f < table.fields().size(); ++f) {
                table.value(row, f);
                table.amount(row, f);
            }
    } catch (const Error&) {
        // A clear refusal is a correct answer to a broken file.
    }
    return 0;
}
