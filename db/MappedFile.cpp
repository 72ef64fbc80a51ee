// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/MappedFile.h"

#include "db/MappingGuard.h"
#include "db/TableError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Keeps one descriptor and one read-only shared mapping of a regular file. Reads through bytes()
// use the mapping, while writeAt(), readAt() and readInto() go through the descriptor and so also
// reach bytes past the mapped size. m_data, m_size and m_watch change together in map() and
// unmap(); remap() runs the two in turn, after which pointers taken from the old mapping are
// invalid. m_changed is set by the guard or by checkNotShrunk(), and stays set until a new mapping
// clears it.
QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}
} // namespace

MappedFile::MappedFile(const QString& path, bool writable) : m_path(path), m_writable(writable) {
    m_fd = ::open(QFile::encodeName(path).constData(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (m_fd < 0)
        throw TableError::cannotOpen(path, systemReason());
    // A constructor that throws gets no destructor call, so the descriptor has to be closed here.
    try {
        map();
    } catch (...) {
        ::close(m_fd);
        throw;
    }
}

MappedFile::~MappedFile() {
    unmap();
    if (m_fd >= 0)
        ::close(m_fd);
}

void MappedFile::map() {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        throw TableError::cannotOpen(m_path, systemReason());
    if (!S_ISREG(st.st_mode))
        throw TableError::cannotOpen(m_path, QStringLiteral("není to soubor"));
    m_size = st.st_size;
    // mmap refuses a length of zero; an empty file stays open with no mapping and no watch.
    if (m_size == 0)
        return;
    void* data = ::mmap(nullptr, static_cast<size_t>(m_size), PROT_READ, MAP_SHARED, m_fd, 0);
    if (data == MAP_FAILED) {
        // Keeps bytes() from pairing a null pointer with the file's size.
        m_size = 0;
        throw TableError::cannotOpen(m_path, systemReason());
    }
    m_data = static_cast<const char*>(data);
    // Cleared before the watch starts, so a fault noted by the new watch is not wiped out.
    m_changed.store(false, std::memory_order_relaxed);
    m_watch = MappingGuard::watch(m_data, static_cast<size_t>(m_size), &m_changed);
}

void MappedFile::unmap() {
    // The watch ends before munmap: the system may reuse the addresses at once, and the guard
    // would then put zeros over someone else's mapping.
    MappingGuard::unwatch(m_watch);
    m_watch = -1;
    if (m_data)
        ::munmap(const_cast<char*>(m_data), static_cast<size_t>(m_size));
    m_data = nullptr;
    m_size = 0;
}

void MappedFile::checkNotShrunk() const {
    checkIntact();
    if (currentSize() < m_size) {
        // Remembered, so later checkIntact() calls fail too and remap() maps again even if the
        // file has grown back to its old size.
        m_changed.store(true, std::memory_order_relaxed);
        throwChanged();
    }
}

void MappedFile::throwChanged() const {
    throw TableError::changedWhileReading(m_path);
}

qint64 MappedFile::currentSize() const {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        throw TableError::cannotOpen(m_path, systemReason());
    return st.st_size;
}

void MappedFile::remap() {
    if (currentSize() == m_size && !m_changed.load(std::memory_order_relaxed))
        return;
    // If map() then throws, the object is left open but with an empty mapping.
    unmap();
    map();
}

void MappedFile::writeAt(qint64 offset, QByteArrayView bytes) {
    qint64 done = 0;
    // pwrite may write only part of the bytes, so the loop goes on from where it stopped. A
    // failure midway leaves the earlier part in the file.
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(m_fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done),
                     static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw TableError::cannotWrite(m_path, systemReason());
        done += n;
    }
}

QByteArray MappedFile::readAt(qint64 offset, qint64 length) const {
    QByteArray result(length, Qt::Uninitialized);
    // Cuts off the uninitialized tail when fewer bytes were read; callers have to check the size.
    result.truncate(readInto(offset, result.data(), length));
    return result;
}

void MappedFile::populate(qint64 offset, qint64 length) const {
    static const qint64 page = ::sysconf(_SC_PAGESIZE);
    // madvise needs a page-aligned start: with 4096-byte pages, offset 5000 becomes 4096.
    const qint64 begin = std::max<qint64>(offset, 0) / page * page;
    const qint64 end = std::min(offset + length, m_size);
    if (!m_data || end <= begin)
        return;
    ::madvise(const_cast<char*>(m_data) + begin, static_cast<size_t>(end - begin),
              MADV_POPULATE_READ);
}

qint64 MappedFile::readInto(qint64 offset, char* out, qint64 length) const {
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::pread(m_fd, out + done, static_cast<size_t>(length - done),
                                  static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        // End of file and a read error both end the loop; the caller sees only a short count.
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}
