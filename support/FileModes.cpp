// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FileModes.h"

#include <QFile>

#include <sys/stat.h>

namespace FileModes {

mode_t forNewFile() {
    // umask() can only be read by setting it: set it back at once (the programs run
    // their file work on one thread).
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

bool setForTarget(const QString& path, const QString& target) {
    struct stat existing {};
    const mode_t mode = ::stat(QFile::encodeName(target).constData(), &existing) == 0
                            ? existing.st_mode & 07777
                            : forNewFile();
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace FileModes
