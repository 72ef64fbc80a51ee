// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/RollbackJournal.h"

#include "db/FileLocks.h"
#include "db/TableError.h"
#include "db/TableWriteLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Keeps the old bytes and lengths of a table's files in a journal beside it, so that an unfinished
// write can be undone. A writer records what it will change, seals the journal, changes the files,
// syncs them and commits, which deletes the journal. Until sealing the entry count in the head is
// zero, meaning the files are untouched; afterwards a leftover journal is played back by
// rollBack() or, at a later opening, by recover().
constexpr char Magic[8] = {'D', 'S', 'K', 'J', 'R', 'N', 'L', '1'};
// Eight bytes of magic and eight of little-endian entry count; the entries follow from offset 16.
constexpr qint64 HeadSize = 16;
// 4 MiB, used both for collecting entries before they are written and for copying them back.
constexpr qint64 BufferSize = 4 << 20;

QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString journalName(const QString& path) {
    return QFileInfo(path).fileName();
}

// Reads errno for the message, so it must be called straight after the system call that failed.
[[noreturn]] void failJournal(const QString& tablePath, const QString& what) {
    throw TableError::cannotWrite(
        tablePath,
        QStringLiteral("deník %1 %2 (%3)")
            .arg(journalName(RollbackJournal::pathFor(tablePath)), what, systemReason()));
}

// O_CLOEXEC keeps the descriptor out of programs started by this process. An open interrupted by a
// signal is tried again.
int openFile(const QString& path, int flags) {
    int fd;
    do
        fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

/// Writes every byte at offset; false with errno on failure.
bool writeAll(int fd, const char* data, qint64 length, qint64 offset) {
    while (length > 0) {
        const ssize_t n =
            ::pwrite(fd, data, static_cast<size_t>(length), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // A write may store fewer bytes than asked for, so the loop goes on from where it stopped.
        data += n;
        offset += n;
        length -= n;
    }
    return true;
}

/// Reads exactly length bytes at offset; false when the file ends first or fails.
bool readAll(int fd, char* out, qint64 length, qint64 offset) {
    while (length > 0) {
        const ssize_t n = ::pread(fd, out, static_cast<size_t>(length), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        out += n;
        offset += n;
        length -= n;
    }
    return true;
}

// Syncing a file does not make its name durable; the directory has to be synced as well, or a new
// journal could vanish in a power cut.
bool syncDirectory(const QString& directory) {
    const int fd = openFile(directory, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot
    ::close(fd);
    return ok;
}

/// One entry of a journal being played back.
struct Entry {
    char kind;
    int file;
    qint64 offset; ///< 'B': where the bytes go; 'L': the length
    qint64 length; ///< 'B': how many
    qint64 at;     ///< 'B': where they are in the journal
};

/// Reads and checks the entries of a complete journal: names stay beside the table and are
/// of its family, every entry lies within the journal. Nothing when the journal was never
/// sealed; raises Error for a damaged one.
std::optional<std::vector<Entry>> readEntries(int fd, const QString& tablePath,
                                              QStringList& files) {
    const auto damaged = [&] {
        return Error(
            QStringLiteral("Deník nedokončeného zápisu %1 je poškozený, tabulku %2 "
                           "nelze bezpečně otevřít.")
                .arg(journalName(RollbackJournal::pathFor(tablePath)), journalName(tablePath)));
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw damaged();
    // Each length read from the journal is checked against this size, so a damaged one cannot lead
    // past the end or cause a huge allocation.
    const qint64 size = st.st_size;
    char head[HeadSize];
    if (!readAll(fd, head, HeadSize, 0))
        return std::nullopt; // cut before its head was written: never sealed
    if (std::memcmp(head, Magic, sizeof Magic) != 0)
        throw damaged();
    const quint64 count = qFromLittleEndian<quint64>(head + 8);
    // A zero count means seal() did not finish, so the entries may be incomplete and are not
    // looked at.
    if (count == 0)
        return std::nullopt;
    const QFileInfo table(tablePath);
    std::vector<Entry> entries;
    qint64 at = HeadSize;
    for (quint64 i = 0; i < count; ++i) {
        char kind = 0;
        if (!readAll(fd, &kind, 1, at++))
            throw damaged();
        // A file entry is 'F', a four-byte length and the name. Files are numbered from 0 in the
        // order of these entries, and the others refer to them by that number.
        if (kind == 'F') {
            char length[4];
            if (!readAll(fd, length, 4, at))
                throw damaged();
            const quint32 n = qFromLittleEndian<quint32>(length);
            if (n == 0 || n > 4096 || at + 4 + n > size)
                throw damaged();
            QByteArray name(n, Qt::Uninitialized);
            if (!readAll(fd, name.data(), n, at + 4))
                throw damaged();
            at += 4 + n;
            const QString file = QString::fromUtf8(name);
            // Only the table's own files, beside it.
            if (file.contains(QLatin1Char('/')) ||
                QFileInfo(file).completeBaseName().compare(table.completeBaseName(),
                                                           Qt::CaseInsensitive) != 0)
                throw damaged();
            files.append(table.dir().filePath(file));
            continue;
        }
        char fields[20];
        // After the kind byte, 'B' has one byte of file number, eight of offset and four of
        // length; 'L' has just the file number and an eight-byte length.
        const qint64 fieldsSize = kind == 'B' ? 13 : 9;
        if ((kind != 'B' && kind != 'L') || !readAll(fd, fields, fieldsSize, at))
            throw damaged();
        Entry entry{kind, static_cast<unsigned char>(fields[0]),
                    qFromLittleEndian<qint64>(fields + 1), 0, at + fieldsSize};
        at += fieldsSize;
        // A file must be named before an entry refers to it, so the list built so far is the right
        // bound.
        if (entry.file >= files.size() || entry.offset < 0)
            throw damaged();
        if (kind == 'B') {
            entry.length = qFromLittleEndian<quint32>(fields + 9);
            // Skips the kept bytes without reading them. playBack copies them later from entry.at,
            // so a large journal is not held in memory.
            at += entry.length;
            if (at > size)
                throw damaged();
        }
        entries.push_back(entry);
    }
    return entries;
}

/// Puts back what a sealed journal kept and removes it. False when it was never sealed (it
/// is removed: nothing was written).
bool playBack(const QString& tablePath) {
    // All entries are checked before a single file is changed. The journal is deleted only after
    // the restored files are synced, so a failure or kill on the way leaves it for another
    // attempt. Repeating is harmless, as the entries hold fixed offsets and lengths.
    const QString path = RollbackJournal::pathFor(tablePath);
    const int fd = openFile(path, O_RDONLY);
    if (fd < 0) {
        if (errno == ENOENT)
            return false;
        throw TableError::cannotOpen(path, systemReason());
    }
    QStringList files;
    std::optional<std::vector<Entry>> entries;
    try {
        entries = readEntries(fd, tablePath, files);
    } catch (...) {
        ::close(fd);
        throw;
    }
    std::vector<int> targets;
    const auto closeAll = [&] {
        for (const int target : targets)
            ::close(target);
        ::close(fd);
    };
    try {
        if (entries) {
            // Opens every file before the first change, so one that is missing or cannot be
            // written stops the playback while nothing has been touched. The order must match the
            // file numbers in the entries.
            for (const QString& file : files) {
                targets.push_back(openFile(file, O_RDWR));
                if (targets.back() < 0)
                    throw TableError::cannotWrite(file, systemReason());
            }
            std::vector<char> buffer(static_cast<size_t>(BufferSize));
            // Entries are applied in the order they were recorded, so where two cover the same
            // bytes the later one wins.
            for (const Entry& e : *entries) {
                const int target = targets[static_cast<size_t>(e.file)];
                if (e.kind == 'L') {
                    // Cuts off what the unfinished write appended.
                    if (::ftruncate(target, static_cast<off_t>(e.offset)) != 0)
                        throw TableError::cannotWrite(files[e.file], systemReason());
                    continue;
                }
                for (qint64 done = 0; done < e.length; done += BufferSize) {
                    const qint64 n = std::min(BufferSize, e.length - done);
                    if (!readAll(fd, buffer.data(), n, e.at + done))
                        throw TableError::cannotOpen(path, systemReason());
                    if (!writeAll(target, buffer.data(), n, e.offset + done))
                        throw TableError::cannotWrite(files[e.file], systemReason());
                }
            }
            // Must come before the unlink below: once the journal is gone, the old bytes exist
            // only in these files.
            for (qsizetype i = 0; i < files.size(); ++i)
                if (::fdatasync(targets[static_cast<size_t>(i)]) != 0)
                    throw TableError::cannotWrite(files[i], systemReason());
        }
    } catch (...) {
        closeAll();
        throw;
    }
    closeAll();
    // Reached for an unsealed journal too, which is removed without changing any file.
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        throw TableError::cannotWrite(tablePath, systemReason());
    syncDirectory(QFileInfo(tablePath).absolutePath());
    return entries.has_value();
}

} // namespace

QString RollbackJournal::pathFor(const QString& tablePath) {
    return tablePath + QStringLiteral("-journal");
}

RollbackJournal::RollbackJournal(const QString& tablePath)
    : m_tablePath(tablePath), m_path(pathFor(tablePath)) {
    // O_EXCL makes an existing journal an error. Overwriting it would lose the only copy of the
    // bytes that another write still has to put back.
    m_fd = openFile(m_path, O_WRONLY | O_CREAT | O_EXCL);
    if (m_fd < 0) {
        if (errno == EEXIST)
            throw TableError::cannotWrite(
                tablePath, QStringLiteral("leží u ní deník nedokončeného zápisu %1, který "
                                          "nelze vrátit")
                               .arg(journalName(m_path)));
        failJournal(tablePath, QStringLiteral("nelze vytvořit"));
    }
    m_buffer.reserve(BufferSize);
    m_buffer.append(Magic, sizeof Magic);
    // The entry count stays zero until seal() fills it in.
    m_buffer.append(QByteArray(8, '\0'));
    // The table itself is always file 0; files added later get the numbers after it.
    addFile(tablePath);
}

RollbackJournal::~RollbackJournal() {
    // seal() sets m_fd to -1, so a sealed journal that was neither committed nor rolled back stays
    // on disk for recover().
    if (m_fd >= 0) { // never sealed: nothing was written
        ::close(m_fd);
        ::unlink(QFile::encodeName(m_path).constData());
    }
}

// Returns the number that keepLength and keepBytes expect. Only the name without its directory is
// stored, as playback looks for the file beside the table. The number takes one byte in those
// entries, so they can tell 256 files apart.
int RollbackJournal::addFile(const QString& path) {
    const QByteArray name = QFileInfo(path).fileName().toUtf8();
    char entry[5] = {'F'};
    qToLittleEndian<quint32>(static_cast<quint32>(name.size()), entry + 1);
    append({entry, 5});
    append(name);
    // File entries are counted as well, because readEntries reads exactly this many entries of
    // every kind.
    ++m_entries;
    m_files.append(path);
    return static_cast<int>(m_files.size() - 1);
}

// For a file that changes only in its first headLength bytes and otherwise grows. The old length
// and head are then enough to restore it; a change between the head and the old end would not be
// undone.
void RollbackJournal::keepGrowingFile(const QString& path, qint64 headLength) {
    const int fd = openFile(path, O_RDONLY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw TableError::cannotWrite(path, systemReason());
    }
    // A file shorter than the head is kept whole.
    QByteArray head(std::min<qint64>(headLength, st.st_size), Qt::Uninitialized);
    const bool read = readAll(fd, head.data(), head.size(), 0);
    ::close(fd);
    if (!read)
        throw TableError::cannotWrite(path, systemReason());
    const int file = addFile(path);
    keepLength(file, st.st_size);
    keepBytes(file, 0, head);
}

void RollbackJournal::keepLength(int file, qint64 length) {
    char entry[10] = {'L', static_cast<char>(file)};
    qToLittleEndian<qint64>(length, entry + 2);
    append({entry, 10});
    ++m_entries;
}

void RollbackJournal::keepBytes(int file, qint64 offset, QByteArrayView bytes) {
    // Long runs go in pieces whose length fits the entry.
    constexpr qint64 Piece = qint64(1) << 30;
    // A run of 2.5 GiB becomes entries of 1, 1 and 0.5 GiB, each with its own offset. An empty run
    // makes no entry.
    for (qint64 done = 0; done < bytes.size(); done += Piece) {
        const QByteArrayView part = bytes.sliced(done, std::min(Piece, bytes.size() - done));
        char entry[14] = {'B', static_cast<char>(file)};
        qToLittleEndian<qint64>(offset + done, entry + 2);
        qToLittleEndian<quint32>(static_cast<quint32>(part.size()), entry + 10);
        append({entry, 14});
        append(part);
        ++m_entries;
    }
}

void RollbackJournal::append(QByteArrayView bytes) {
    // Small entries gather in the buffer. When one does not fit, the buffer is written first, so
    // the journal keeps its order, and a run of BufferSize or more then goes straight to the file
    // without being copied.
    if (m_buffer.size() + bytes.size() <= BufferSize) {
        m_buffer.append(bytes);
    } else {
        flush();
        if (bytes.size() < BufferSize) {
            m_buffer.append(bytes);
        } else {
            if (!writeAll(m_fd, bytes.data(), bytes.size(), m_written))
                failJournal(m_tablePath, QStringLiteral("nelze zapsat"));
            m_written += bytes.size();
        }
    }
}

void RollbackJournal::flush() {
    if (m_buffer.isEmpty())
        return;
    if (!writeAll(m_fd, m_buffer.constData(), m_buffer.size(), m_written))
        failJournal(m_tablePath, QStringLiteral("nelze zapsat"));
    // m_written is the offset of the next write in the journal. Writes name their offset
    // explicitly, so seal() can later go back to the head.
    m_written += m_buffer.size();
    m_buffer.clear();
}

// Must succeed before the first byte of any kept file is changed. If it throws, the descriptor is
// still open and the destructor removes the journal.
void RollbackJournal::seal() {
    flush();
    // The entries must be on disk before the count is written. Otherwise a power cut could leave a
    // count that vouches for entries which never arrived.
    if (::fdatasync(m_fd) != 0)
        failJournal(m_tablePath, QStringLiteral("nelze zapsat"));
    // Only now the journal counts its entries: before, a kill leaves a journal that says
    // nothing was written yet.
    char count[8];
    qToLittleEndian<quint64>(m_entries, count);
    // Offset 8 is the count's place just after the magic. The directory is synced too, so that the
    // journal can be found after a crash.
    if (!writeAll(m_fd, count, 8, 8) || ::fdatasync(m_fd) != 0 ||
        !syncDirectory(QFileInfo(m_path).absolutePath()))
        failJournal(m_tablePath, QStringLiteral("nelze zapsat"));
    ::close(m_fd);
    m_fd = -1;
    m_sealed = true;
}

// Belongs between the last change and commit(), since after commit() nothing is left to restore
// from. Syncing through a new descriptor also covers data written through others, as it applies to
// the file.
void RollbackJournal::syncFiles() {
    for (const QString& file : std::as_const(m_files)) {
        const int fd = openFile(file, O_RDWR);
        const bool synced = fd >= 0 && ::fdatasync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!synced)
            throw TableError::cannotWrite(file, systemReason());
    }
}

void RollbackJournal::commit() {
    // Deleting the journal is what makes the write final. If it fails, m_sealed stays true and
    // rollBack() can still undo the changes.
    if (m_sealed && ::unlink(QFile::encodeName(m_path).constData()) != 0)
        failJournal(m_tablePath, QStringLiteral("nelze odstranit"));
    m_sealed = false;
}

void RollbackJournal::rollBack() {
    // Without a sealed journal there is nothing to undo. If playback throws, m_sealed stays true
    // and the journal remains on disk.
    if (m_sealed)
        playBack(m_tablePath);
    m_sealed = false;
}

// Returns normally when the rollback works, leaving the caller to report the first failure. It
// throws only when the rollback fails too, with both messages joined so that the original cause is
// not lost.
void RollbackJournal::rollBackAfter(const std::exception& failure) {
    try {
        rollBack();
    } catch (const std::exception& e) {
        throw Error(errorMessage(failure) + QLatin1Char('\n') +
                    QStringLiteral("Zapsané věty nelze vrátit: %1 Vrátí se při příštím otevření "
                                   "tabulky.")
                        .arg(errorMessage(e)));
    }
}

bool RollbackJournal::rollBackLeftover(const QString& tablePath) {
    return playBack(tablePath);
}

// Returns a note for the user, or an empty string when there is nothing to report: no journal, a
// table that cannot be opened, or a writer that is still at work.
QString RollbackJournal::recover(const QString& tablePath) {
    const QString path = pathFor(tablePath);
    if (!QFileInfo::exists(path))
        return {};
    const QString name = journalName(path);
    int fd = openFile(tablePath, O_RDWR);
    if (fd < 0) { // a read-only table: it can only be told whether the writer lives
        fd = openFile(tablePath, O_RDONLY);
        if (fd < 0)
            return {};
        // A read-only descriptor cannot restore anything, so this only asks whether somebody holds
        // the writer's byte. If nobody does, the journal is a leftover and the user is warned.
        const bool live = FileLocks::isLockedByOther(fd, FileLocks::Kind::Exclusive,
                                                     TableWriteLock::WriterByte, 1, tablePath);
        ::close(fd);
        return live ? QString()
                    : QStringLiteral("leží u ní deník nedokončeného zápisu %1, který nelze "
                                     "vrátit (tabulku nelze zapsat); věty mohou být zčásti "
                                     "změněné")
                          .arg(name);
    }
    QString note;
    try {
        // A writer that holds its byte is alive: its journal is its own business.
        if (FileLocks::tryLock(fd, FileLocks::Kind::Exclusive, TableWriteLock::WriterByte, 1,
                               tablePath)) {
            // Takes all bytes below the writer's byte as well, so that holders of locks there are
            // out of the way while old bytes are put back.
            FileLocks::lock(fd, FileLocks::Kind::Exclusive, 0, TableWriteLock::WriterByte,
                            tablePath);
            // False when the journal was never sealed, or when another process removed it between
            // the check above and the locks; neither needs a note.
            if (rollBackLeftover(tablePath))
                note = QStringLiteral("nedokončený zápis příkazu byl vrácen z deníku %1, "
                                      "tabulka je jako před ním")
                           .arg(name);
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd); // lets go of the locks
    return note;
}
