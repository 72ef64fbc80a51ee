// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>

/// Byte-range locks on table files: open-file-description fcntl locks (F_OFD_SETLK). They
/// conflict with the classic fcntl record locks other programs sharing the file take, and
/// also between two descriptors of this process (the grid and a statement of one program
/// exclude each other); closing another descriptor of the file does not drop them.
/// Nothing waits without end: a wait ends with the error "table is locked" after
/// waitLimit(), so a wait on the GUI thread never hangs on a lock held further up its stack.
namespace FileLocks {
enum class Kind { Shared, Exclusive };

/// Takes the lock when no one else holds a conflicting one; false when someone does.
/// Raises Error naming the file for other failures.
bool tryLock(int descriptor, Kind kind, qint64 start, qint64 length, const QString& path);
/// Takes the lock, waiting up to waitLimit() for others to let go; then raises
/// TableError::locked.
void lock(int descriptor, Kind kind, qint64 start, qint64 length, const QString& path);
/// Lets go of the range.
void unlock(int descriptor, qint64 start, qint64 length);
/// True when another holder has a lock conflicting with kind on the range (works on a
/// descriptor opened for reading only).
bool isLockedByOther(int descriptor, Kind kind, qint64 start, qint64 length, const QString& path);

/// How long a lock is waited for: DATOSKOP_LOCK_TIMEOUT (milliseconds) or 10 seconds.
std::chrono::milliseconds waitLimit();
/// Sets the wait for this process (tests).
void setWaitLimit(std::chrono::milliseconds limit);
} // namespace FileLocks
