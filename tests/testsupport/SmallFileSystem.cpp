// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testsupport/SmallFileSystem.h"

#include "tests/testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

// Mounts a tmpfs of limited size on a fresh directory and detaches it on destruction; a failed
// mount only leaves m_mounted false, so tests must check that first.
SmallFileSystem::SmallFileSystem(const QString& name, qint64 bytes)
    : m_path(TestEnvironment::freshDir(name)) {
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0,
                        options.constData()) == 0;
}

SmallFileSystem::~SmallFileSystem() {
    // MNT_DETACH lets the unmount succeed even while a file there is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

void SmallFileSystem::fill() {
    const int fd = ::open(QFile::encodeName(filePath(QStringLiteral(".filler"))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const QByteArray block(4096, 'x');
    // Each ENOSPC halves the chunk, 4096, 2048 and so on to 1, then 0 ends the loop; any other
    // error stops it at once.
    for (qsizetype chunk = block.size(); chunk > 0;) {
        const ssize_t n = ::write(fd, block.constData(), static_cast<size_t>(chunk));
        if (n < 0 && errno == ENOSPC)
            chunk /= 2; // the last bytes too
        else if (n < 0)
            break;
    }
    ::close(fd);
}

// MS_REMOUNT changes the existing mount, so source and type are not needed.
void SmallFileSystem::makeReadOnly() {
    ::mount(nullptr, QFile::encodeName(m_path).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
            nullptr);
}

QString SmallFileSystem::filePath(const QString& name) const {
    return QDir(m_path).filePath(name);
}

// The directory is relative to the mount point; after fill() the list includes ".filler".
QStringList SmallFileSystem::entries(const QString& directory) const {
    return QDir(directory.isEmpty() ? m_path : filePath(directory))
        .entryList(QDir::Files | QDir::Hidden | QDir::System);
}
