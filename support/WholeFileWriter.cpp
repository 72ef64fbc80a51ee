// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WholeFileWriter.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// Keeps the first failure of a save and blocks what follows it. The calls go open, write, commit;
// a failing step comes through here, which records the reason, cancels the save file and returns
// false so that callers can return it directly.
bool WholeFileWriter::fail() {
    if (!m_failed) {
        m_failed = true;
        m_error = m_file.errorString();
        m_file.cancelWriting();
    }
    return false;
}

bool WholeFileWriter::open() {
    if (m_file.open(QIODevice::WriteOnly))
        return true;
    fail();
    // QSaveFile says only that an existing file is not writable; the system says why.
    const QByteArray path = QFile::encodeName(m_file.fileName());
    // Opened without O_CREAT or O_TRUNC, so this attempt neither creates the file nor changes its
    // contents. ENOENT only means there is no old file, and QSaveFile's reason then stands.
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    else if (errno != ENOENT)
        m_error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool WholeFileWriter::write(QByteArrayView bytes) {
    if (m_failed)
        return false;
    // A short write counts as a failure too.
    return m_file.write(bytes.data(), bytes.size()) == bytes.size() || fail();
}

bool WholeFileWriter::commit() {
    if (m_failed)
        return false;
    // The last buffered bytes go out here, where their failure is seen.
    if (m_file.error() != QFileDevice::NoError || !m_file.flush())
        return fail();
    if (m_file.commit())
        return true;
    m_failed = true;
    m_error = m_file.errorString();
    return false;
}

std::optional<QString> WholeFileWriter::save(const QString& path, QByteArrayView bytes) {
    WholeFileWriter file(path);
    // The chain stops at the first failing step, so the reason returned is that step's.
    if (file.open() && file.write(bytes) && file.commit())
        return std::nullopt;
    return file.errorString();
}
