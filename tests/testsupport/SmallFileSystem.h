// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// A small file system of the test's own (tmpfs), to show what writers do when the disk
/// is full or the directory is read-only. Mounting needs the right to (root, as the tests
/// run in CI); without it mounted() is false and the test skips.
class SmallFileSystem {
public:
    /// Mounts a tmpfs of the given size on a fresh directory called name.
    explicit SmallFileSystem(const QString& name, qint64 bytes = 256 * 1024);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    /// The directory the file system is mounted on.
    const QString& path() const { return m_path; }
    /// Fills the file system with one file until not a byte more fits.
    void fill();
    /// Makes the whole file system read-only (what is there stays readable).
    void makeReadOnly();
    /// A path on the file system.
    QString filePath(const QString& name) const;
    /// The names of the files in the directory (hidden ones too), for spotting leftovers.
    QStringList entries(const QString& directory = {}) const;

private:
    QString m_path;
    bool m_mounted = false;
};

/// Skips the test when the file system could not be mounted.
#define SKIP_WITHOUT_MOUNT(fs)                                                                     \
    if (!(fs).mounted())                                                                           \
    GTEST_SKIP() << "mounting a small file system needs root"
