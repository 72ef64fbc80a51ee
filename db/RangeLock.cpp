// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/RangeLock.h"

#include "db/TableError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace {
int setLock(int fd, short type, qint64 start, qint64 length, int command) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(start);
    lock.l_len = static_cast<off_t>(length);
    int rc;
    do
        rc = ::fcntl(fd, command, &lock);
    while (rc != 0 && errno == EINTR);
    return rc;
}
} // namespace

RangeLock::RangeLock(int descriptor, qint64 start, qint64 length, const QString& path)
    : m_fd(descriptor), m_start(start), m_length(length) {
    if (setLock(m_fd, F_WRLCK, m_start, m_length, F_SETLKW) != 0)
        throw TableError::cannotWrite(path, QStringLiteral("zámek věty nelze získat (%1)")
                                                .arg(QString::fromLocal8Bit(std::strerror(errno))));
}

RangeLock::~RangeLock() {
    setLock(m_fd, F_UNLCK, m_start, m_length, F_SETLK);
}
