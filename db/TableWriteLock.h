// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The write lock a statement holds on a table file from its first read to its commit.
///
/// It is two locks on the file (see FileLocks): an exclusive one on the writer byte, far
/// beyond any data, which only statement writers take, so a second statement waits before
/// it reads anything; and a shared one over everything below it (header and records), so
/// record locks (the grid's edit, another program's record write) wait while the statement
/// runs, and the statement waits for them. Readers that lock records are kept out only while
/// a block is written (exclusive(), then shared() again).
class TableWriteLock {
public:
    /// The byte statement writers lock exclusively.
    static constexpr qint64 WriterByte = qint64(1) << 62;

    /// Opens the file and takes the lock, waiting up to the wait limit; raises Error
    /// (TableError::locked when someone else keeps it).
    explicit TableWriteLock(const QString& path);
    ~TableWriteLock();
    TableWriteLock(const TableWriteLock&) = delete;
    TableWriteLock& operator=(const TableWriteLock&) = delete;

    /// Makes a range exclusive for a write (waiting for readers that lock it).
    void exclusive(qint64 start, qint64 length);
    /// Makes the range shared again after the write.
    void shared(qint64 start, qint64 length);

private:
    QString m_path;
    int m_fd = -1;
};
