// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Error.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>

/// A table and its companion (memo or blob file) packed into one fuzz input: a four-byte
/// little-endian length of the table's bytes, the table, then the companion's bytes. An
/// input too short for the length is the table alone. make-seeds.sh packs the corpus so.
struct PackedTable {
    QByteArray table;
    QByteArray companion;
    bool hasCompanion = false;

    PackedTable(const uint8_t* data, size_t size) {
        const auto* bytes = reinterpret_cast<const char*>(data);
        if (size < 4) {
            table = QByteArray(bytes, qsizetype(size));
            return;
        }
        const size_t declared =
            size_t(data[0]) | size_t(data[1]) << 8 | size_t(data[2]) << 16 | size_t(data[3]) << 24;
        const size_t length = std::min(declared, size - 4);
        table = QByteArray(bytes + 4, qsizetype(length));
        hasCompanion = 4 + length < size;
        companion = QByteArray(bytes + 4 + length, qsizetype(size - 4 - length));
    }
};

/// A directory of the fuzzing process's own, where the readers find the files they open.
inline QString fuzzDirectory() {
    static const QString dir = [] {
        const QString path = QDir::temp().filePath(
            QStringLiteral("datoskop-fuzz-%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(path);
        return path;
    }();
    return dir;
}

/// Writes bytes to a file of the fuzz directory; returns its path.
inline QString writeFuzzFile(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(fuzzDirectory()).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

/// Opens a table file of the fuzz directory and reads every value and amount of its first
/// thousand records. A clear refusal (Error) is a correct answer to a broken file.
template <typename Table> void readEveryValue(const QString& path) {
    try {
        Table table(path, false);
        const qint64 rows = std::min<qint64>(table.recordCount(), 1000);
        for (qint64 row = 0; row < rows; ++row)
            for (int f = 0; f < table.fields().size(); ++f) {
                table.value(row, f);
                table.amount(row, f);
            }
    } catch (const Error&) {
    }
}

/// Removes a file of the fuzz directory (a companion the last input had).
inline void removeFuzzFile(const QString& name) {
    QFile::remove(QDir(fuzzDirectory()).filePath(name));
}
