// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/TableWriteLock.h"

#include "db/FileLocks.h"
#include "db/TableError.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// Holds a file descriptor and its range locks for the life of the object. The constructor takes
// the writer byte before the data range, exclusive() and shared() change ranges on that same
// descriptor, and the destructor closes it.
TableWriteLock::TableWriteLock(const QString& path) : m_path(path) {
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (m_fd < 0)
        throw TableError::cannotWrite(path, QString::fromLocal8Bit(std::strerror(errno)));
    // A constructor that throws gets no destructor call, so the descriptor must be closed here.
    try {
        FileLocks::lock(m_fd, FileLocks::Kind::Exclusive, WriterByte, 1, path);
        // Start 0 with length WriterByte ends one byte short of the writer byte.
        FileLocks::lock(m_fd, FileLocks::Kind::Shared, 0, WriterByte, path);
    } catch (...) {
        ::close(m_fd); // closing lets go of everything taken on it
        throw;
    }
}

TableWriteLock::~TableWriteLock() {
    ::close(m_fd);
}

void TableWriteLock::exclusive(qint64 start, qint64 length) {
    FileLocks::lock(m_fd, FileLocks::Kind::Exclusive, start, length, m_path);
}

void TableWriteLock::shared(qint64 start, qint64 length) {
    FileLocks::lock(m_fd, FileLocks::Kind::Shared, start, length, m_path);
}
