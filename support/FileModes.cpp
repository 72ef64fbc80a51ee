// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FileModes.h"

#include <QFile>

#include <optional>

#include <sys/stat.h>

namespace FileModes {

namespace {
/// The umask as Linux reports it, without changing it; nothing where it is not reported.
std::optional<mode_t> reportedUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    // Files of /proc report no size: read until there is nothing more.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("Umask:")) {
            bool ok = false;
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            return ok ? std::optional<mode_t>(mode_t(mask)) : std::nullopt;
        }
    }
    return std::nullopt;
}
} // namespace

mode_t forNewFile() {
    std::optional<mode_t> mask = reportedUmask();
    if (!mask) {
        // umask() can only be read by setting it: set it back at once.
        mask = ::umask(022);
        ::umask(*mask);
    }
    return 0666 & ~*mask;
}

bool setForTarget(const QString& path, const QString& target) {
    struct stat existing {};
    const mode_t mode = ::stat(QFile::encodeName(target).constData(), &existing) == 0
                            ? existing.st_mode & 07777
                            : forNewFile();
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace FileModes
