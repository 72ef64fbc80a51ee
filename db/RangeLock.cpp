// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/RangeLock.h"

#include "db/FileLocks.h"

// Ties a byte-range lock to a scope: when locking throws, the destructor never runs, so nothing is
// unlocked.
RangeLock::RangeLock(int descriptor, qint64 start, qint64 length, const QString& path)
    : m_fd(descriptor), m_start(start), m_length(length) {
    FileLocks::lock(m_fd, FileLocks::Kind::Exclusive, m_start, m_length, path);
}

RangeLock::~RangeLock() {
    FileLocks::unlock(m_fd, m_start, m_length);
}
