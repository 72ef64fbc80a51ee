// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/IniFile.h"

#include "support/CodePage.h"
#include "support/Error.h"
#include "support/Paths.h"
#include "support/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Connects an IniDocument with its file, in code page 1250. Each reading method loads the whole
// file anew and asks the document, so nothing is kept between calls. Each writing method ends in
// edit(), which locks the file, reads it under the lock, applies the change and saves the result
// through WholeFileWriter. LockedFile makes concurrent edits take turns, so that none works from
// content another is about to replace.
QString systemMessage(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

Error cannotWrite(const QString& path, const QString& reason) {
    return Error(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, reason));
}

/// The ini file opened for reading and writing with an fcntl write lock held on it, the
/// lock being on the file that is at the path now (a writer before us may have replaced
/// it). The lock goes with the descriptor.
class LockedFile {
public:
    // Repeats until the locked descriptor and the path mean the same file; otherwise throws. When
    // it returns, m_fd is open and locked.
    explicit LockedFile(const QString& path) : m_path(path) {
        const QByteArray native = QFile::encodeName(path);
        for (;;) {
            m_created = false;
            m_fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
            if (m_fd < 0 && errno == ENOENT) {
                // O_EXCL makes the call succeed only for the one who really creates the file,
                // which is what m_created must mean. If somebody else created it since the first
                // open, EEXIST leads back to opening it as an existing file.
                m_fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                if (m_fd < 0 && errno == EEXIST)
                    continue;
                m_created = m_fd >= 0;
            }
            if (m_fd < 0)
                throw cannotWrite(path, systemMessage(errno));
            if (!lock()) {
                // Kept aside because close() may overwrite errno. The descriptor is closed by hand
                // here, as the destructor does not run when a constructor throws.
                const int error = errno;
                ::close(m_fd);
                throw cannotWrite(path, systemMessage(error));
            }
            struct stat held = {};
            struct stat current = {};
            // Device and inode together identify a file. If a writer before us put a new file at
            // the path, our lock is on the old one and would exclude nobody; if the file was
            // removed, stat() fails and the loop creates it again.
            if (::fstat(m_fd, &held) == 0 && ::stat(native.constData(), &current) == 0 &&
                held.st_dev == current.st_dev && held.st_ino == current.st_ino)
                return;
            ::close(m_fd); // replaced or removed while we waited: lock the file there now
        }
    }
    ~LockedFile() { ::close(m_fd); }
    // A copy would close the same descriptor a second time.
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    /// True when the file did not exist before.
    bool created() const { return m_created; }

    // Reads on from the descriptor's position, which is the start only for the first call.
    QByteArray readAll() const {
        QByteArray bytes;
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n == 0)
                return bytes;
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw Error(
                    QStringLiteral("Soubor %1 nelze číst: %2").arg(m_path, systemMessage(errno)));
            }
            bytes.append(buffer, n);
        }
    }

    // Called while the lock is still held; the descriptor stays open until the destructor.
    void remove() const { ::unlink(QFile::encodeName(m_path).constData()); }

private:
    /// Waits for the write lock over the whole file: an open-file-description lock, so
    /// that two edits in one program exclude each other too, or a classic one where the
    /// kernel has none.
    bool lock() const {
        // The zeroed start and length, with SEEK_SET, cover the file from its first byte to its
        // end, however long it grows. The zeroed process id is required for open-file-description
        // locks.
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        int command = F_OFD_SETLKW;
        while (::fcntl(m_fd, command, &lock) < 0) {
            // EINVAL is taken as a missing lock kind only once: after the switch to F_SETLKW it is
            // a failure. A wait broken by a signal is simply resumed.
            if (errno == EINVAL && command == F_OFD_SETLKW)
                command = F_SETLKW;
            else if (errno != EINTR)
                return false;
        }
        return true;
    }

    QString m_path;
    int m_fd = -1;
    bool m_created = false;
};

} // namespace

IniFile::IniFile(const QString& name) : m_path(Paths::iniPath(name)) {}

// A file that cannot be opened counts as empty here, so the reading methods answer with their
// defaults; read() throws for one that exists but cannot be opened.
IniDocument IniFile::load() const {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return IniDocument(m_path);
    return IniDocument::parse(cp1250::decode(file.readAll()), m_path);
}

IniDocument IniFile::read() const {
    QFile file(m_path);
    if (!file.exists())
        return IniDocument(m_path);
    // A directory at the path exists but is no file; it gets its own reason, since open() was not
    // tried and errorString() would have nothing to tell.
    if (!QFileInfo(m_path).isFile() || !file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Soubor %1 nelze číst: %2")
                        .arg(m_path, QFileInfo(m_path).isFile()
                                         ? file.errorString()
                                         : QStringLiteral("není to soubor")));
    return IniDocument::parse(cp1250::decode(file.readAll()), m_path);
}

void IniFile::edit(const std::function<void(IniDocument&)>& change) {
    // Creating the file in LockedFile does not create its directory.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // Lives to the end of the function, so reading, changing and saving all happen under one lock.
    const LockedFile locked(m_path);
    const QString before = cp1250::decode(locked.readAll());
    IniDocument doc = IniDocument::parse(before, m_path);
    // The comparison below uses this text and not the file's own, because toText() evens out
    // spacing and line ends. A change that alters nothing thus does not rewrite the file just for
    // its layout.
    const QString text = doc.toText();
    try {
        change(doc);
    } catch (...) {
        // The empty file made only to have something to lock must not stay behind when the change
        // is refused, for example by setValue() for a bad name.
        if (locked.created())
            locked.remove();
        throw;
    }
    const QString after = doc.toText();
    if (after == text) {
        if (locked.created())
            locked.remove();
        return;
    }
    // save() gives a reason only when it failed.
    if (const auto reason = WholeFileWriter::save(m_path, cp1250::encode(after))) {
        if (locked.created())
            locked.remove();
        throw cannotWrite(m_path, *reason);
    }
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    return load().value(section, key, defaultValue);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    return load().integer(section, key, defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    return load().boolean(section, key, defaultValue);
}

// Each call is a full edit with its own lock and save; several changes that belong together should
// share one edit().
void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    edit([&](IniDocument& doc) { doc.setValue(section, key, value); });
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    // "1" and "0" are whole numbers, the form boolean() reads back.
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString& section) const {
    return load().hasSection(section);
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return load().hasKey(section, key);
}

QStringList IniFile::sections() const {
    return load().sections();
}

QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    for (const auto& [k, v] : values(section))
        out << k;
    return out;
}

QList<std::pair<QString, QString>> IniFile::values(const QString& section) const {
    return load().entries(section);
}

void IniFile::eraseSection(const QString& section) {
    // Looking first, without the lock, spares creating the directory and file when there is
    // nothing to erase. If the section disappears before the lock is taken, the edit finds no
    // difference and writes nothing.
    if (!sectionExists(section))
        return;
    edit([&](IniDocument& doc) { doc.eraseSection(section); });
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    if (!valueExists(section, key))
        return;
    edit([&](IniDocument& doc) { doc.deleteKey(section, key); });
}

void IniFile::writeSection(const QString& section,
                           const QList<std::pair<QString, QString>>& values) {
    // A name or value that setSection() refuses throws out of edit() before the save, so the file
    // keeps its old content.
    edit([&](IniDocument& doc) { doc.setSection(section, values); });
}
