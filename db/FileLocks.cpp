// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/FileLocks.h"

#include "db/TableError.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <thread>

namespace {

// Sets, tests and drops byte-range locks through fcntl. Each request is built by range() and sent
// by control(), and errno then tells a conflict from a real failure. lock() repeats tryLock()
// until it succeeds or the time from waitLimit() runs out. That time comes from this variable once
// setWaitLimit() has filled it, otherwise from the environment or the built-in default.
std::optional<std::chrono::milliseconds> chosenLimit;

struct flock range(short type, qint64 start, qint64 length) {
    // The empty braces also zero l_pid: the F_OFD commands fail with EINVAL when it holds anything
    // else.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(start);
    lock.l_len = static_cast<off_t>(length);
    return lock;
}

short typeOf(FileLocks::Kind kind) {
    return kind == FileLocks::Kind::Exclusive ? F_WRLCK : F_RDLCK;
}

int control(int fd, int command, struct flock* lock) {
    int rc;
    do
        rc = ::fcntl(fd, command, lock);
    while (rc != 0 && errno == EINTR);
    return rc;
}

[[noreturn]] void fail(const QString& path) {
    throw TableError::cannotWrite(path, QStringLiteral("zámek nelze získat (%1)")
                                            .arg(QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace

bool FileLocks::tryLock(int descriptor, Kind kind, qint64 start, qint64 length,
                        const QString& path) {
    struct flock lock = range(typeOf(kind), start, length);
    if (control(descriptor, F_OFD_SETLK, &lock) == 0)
        return true;
    // POSIX lets a conflict be reported as either code. Anything else goes to fail(), which reads
    // errno, so no call that could change errno may come between.
    if (errno == EAGAIN || errno == EACCES)
        return false;
    fail(path);
}

void FileLocks::lock(int descriptor, Kind kind, qint64 start, qint64 length, const QString& path) {
    using namespace std::chrono;
    // The deadline is fixed once, and tryLock() runs before it is looked at, so a limit of 0 still
    // makes one attempt.
    const auto deadline = steady_clock::now() + waitLimit();
    auto pause = milliseconds(1);
    while (!tryLock(descriptor, kind, start, length, path)) {
        if (steady_clock::now() >= deadline)
            throw TableError::locked(path);
        std::this_thread::sleep_for(pause);
        // Pauses run 1, 2, 4, 8, 16, 32 and then 50 ms, so a wait can pass its deadline by about
        // one pause.
        pause = std::min(pause * 2, milliseconds(50));
    }
}

void FileLocks::unlock(int descriptor, qint64 start, qint64 length) {
    struct flock lock = range(F_UNLCK, start, length);
    control(descriptor, F_OFD_SETLK, &lock);
}

bool FileLocks::isLockedByOther(int descriptor, Kind kind, qint64 start, qint64 length,
                                const QString& path) {
    struct flock lock = range(typeOf(kind), start, length);
    if (control(descriptor, F_OFD_GETLK, &lock) != 0)
        fail(path);
    // F_OFD_GETLK takes no lock: it overwrites the structure with a conflicting lock, or sets only
    // l_type to F_UNLCK when there is none.
    return lock.l_type != F_UNLCK;
}

std::chrono::milliseconds FileLocks::waitLimit() {
    if (chosenLimit)
        return *chosenLimit;
    if (const char* text = std::getenv("DATOSKOP_LOCK_TIMEOUT")) {
        char* end = nullptr;
        const long long ms = std::strtoll(text, &end, 10);
        // "250" gives 250 ms and "0" no waiting; "abc" (nothing parsed) and "-5" fall through to
        // the default.
        if (end != text && ms >= 0)
            return std::chrono::milliseconds(ms);
    }
    return std::chrono::seconds(10);
}

void FileLocks::setWaitLimit(std::chrono::milliseconds limit) {
    chosenLimit = limit;
}
