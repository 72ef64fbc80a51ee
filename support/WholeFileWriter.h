// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

#include <optional>

/// Writes a file whole or not at all: the bytes go to a temporary file beside it, which takes
/// the file's place only when every byte has reached it. QSaveFile alone is not enough: when
/// its buffered bytes cannot reach a full disk, its commit still puts the empty temporary
/// file in the old one's place. Here every write is checked, and the commit happens only
/// after all of them, the last buffered bytes too, went through. The system's reason for
/// the first failure is kept for the caller's message.
class WholeFileWriter {
public:
    explicit WholeFileWriter(const QString& path) : m_file(path) {}

    /// Opens the temporary file; false on failure.
    bool open();
    /// Writes the bytes; false on failure (and every later call fails).
    bool write(QByteArrayView bytes);
    /// The open temporary file, for writers that stream into a device (a failure of theirs
    /// is seen by commit()).
    QIODevice* device() { return &m_file; }
    /// Puts the written file in place of the old one; false when anything failed, and the
    /// old file stays as it was.
    bool commit();
    /// The system's reason of the first failure.
    const QString& errorString() const { return m_error; }

    /// Writes a whole file in one go; the system's reason on failure, nothing on success.
    static std::optional<QString> save(const QString& path, QByteArrayView bytes);

private:
    bool fail();

    QSaveFile m_file;
    QString m_error;
    bool m_failed = false;
};
