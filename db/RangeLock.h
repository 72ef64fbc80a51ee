// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// An exclusive lock on a byte range of an open file, held for the object's life (see
/// FileLocks: it waits up to the wait limit while another holder has the range, then raises
/// the error "table is locked").
class RangeLock {
public:
    /// Locks length bytes from start; raises Error naming the file when locking fails.
    RangeLock(int descriptor, qint64 start, qint64 length, const QString& path);
    ~RangeLock();
    RangeLock(const RangeLock&) = delete;
    RangeLock& operator=(const RangeLock&) = delete;

private:
    int m_fd;
    qint64 m_start;
    qint64 m_length;
};
