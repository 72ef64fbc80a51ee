// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>

/// A file opened with a file descriptor and mapped read-only into memory. Writes go through
/// the descriptor (pwrite) and are visible in the mapping at once (one page cache).
/// Reads through the mapping are guarded (MappingGuard): when another program cuts the
/// file short, a read past its new end gives zeros instead of a signal, and checkIntact()
/// raises an error naming the file until the file is mapped again.
class MappedFile {
public:
    /// Opens and maps the file; raises Error naming the file when it cannot.
    MappedFile(const QString& path, bool writable);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const QString& path() const { return m_path; }
    bool isWritable() const { return m_writable; }
    int descriptor() const { return m_fd; }
    /// The mapped bytes (the file's size when it was last mapped).
    QByteArrayView bytes() const { return {m_data, m_size}; }
    qint64 size() const { return m_size; }

    /// Raises "the file changed while it was being read" naming the file when a read through
    /// the mapping fell past the file's end since it was mapped. Readers call it after
    /// reading, before they hand on what they read.
    void checkIntact() const {
        if (m_changed.load(std::memory_order_relaxed)) [[unlikely]]
            throwChanged();
    }

    /// As checkIntact, and also when the file is now shorter than when it was mapped: past
    /// the end within the last page a read gives zeros, not a signal. Costs a system call.
    void checkNotShrunk() const;

    /// The file's size now (another program may have changed it since the mapping).
    qint64 currentSize() const;
    /// Maps the file again when its size changed (after an append, or another program's).
    void remap();
    /// Writes bytes at an offset; raises Error when the write fails or is short.
    void writeAt(qint64 offset, QByteArrayView bytes);
    /// Reads bytes at an offset straight from the file (not from the mapping).
    QByteArray readAt(qint64 offset, qint64 length) const;
    /// Maps the pages of a range before they are read through the mapping: one call instead
    /// of a fault every few pages. Only a hint: a failure (a file cut short) is not reported.
    void populate(qint64 offset, qint64 length) const;
    /// Reads up to length bytes at an offset into out; returns how many were read.
    qint64 readInto(qint64 offset, char* out, qint64 length) const;

private:
    void map();
    void unmap();
    [[noreturn]] void throwChanged() const;

    QString m_path;
    bool m_writable = false;
    int m_fd = -1;
    const char* m_data = nullptr;
    qint64 m_size = 0;
    int m_watch = -1;
    mutable std::atomic<bool> m_changed{false};
};
