// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the benchmarks: the generated million-record table and the resident memory.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <unistd.h>

namespace BenchTable {

/// A dBASE table of that many records, generated once per machine into the temporary
/// directory by datoskop-gendbf (found at generator).
inline QString path(qint64 records, const QString& generator) {
    const QString file =
        QDir::temp().filePath(QStringLiteral("datoskop-bench-%1.dbf").arg(records));
    if (!QFile::exists(file))
        QProcess::execute(generator, {QString::number(records), file});
    return file;
}

/// Resident memory of this process in bytes, from /proc/self/statm.
inline double residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) : 0;
}

} // namespace BenchTable
