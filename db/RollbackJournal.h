// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <exception>

/// The rollback journal of a statement that writes a table: before the first byte of the
/// table (or its memo file) changes, the journal beside it ("NAME-journal") holds the old
/// bytes of everything about to change and the old lengths, and is synced; it is removed
/// when every write has reached the disk. A journal found on opening a table, whose writer
/// is gone, is played back: the table is as it was before the statement.
///
/// The file: a 16-byte head (magic, then the count of entries, written as zero and set
/// only once every entry is on the disk: a journal whose count is zero was never complete
/// and nothing was written to the table), then the entries: a file ('F', the name beside
/// the journal; the table is file 0), old bytes ('B': file, offset, length, bytes) and an
/// old length ('L': file, length).
class RollbackJournal {
public:
    /// Creates the journal of the table (refused when one is there already).
    explicit RollbackJournal(const QString& tablePath);
    /// Removes a journal that was never sealed; a sealed one that was neither committed nor
    /// rolled back is left for the next open.
    ~RollbackJournal();
    RollbackJournal(const RollbackJournal&) = delete;
    RollbackJournal& operator=(const RollbackJournal&) = delete;

    /// Adds a file beside the table (its memo file); returns its number for the entries.
    int addFile(const QString& path);
    /// Adds a file beside the table that only grows apart from its head (a memo file): keeps
    /// its length and its first headLength bytes.
    void keepGrowingFile(const QString& path, qint64 headLength);
    /// Keeps the old length of a file (it is cut back to it).
    void keepLength(int file, qint64 length);
    /// Keeps the old bytes at an offset of a file.
    void keepBytes(int file, qint64 offset, QByteArrayView bytes);
    /// Writes and syncs everything kept; from now on the files may change.
    void seal();
    bool isSealed() const { return m_sealed; }
    /// Syncs the files the journal covers (after the last write).
    void syncFiles();
    /// Commits: removes the journal.
    void commit();
    /// Puts the old bytes and lengths back, syncs, and removes the journal (nothing to do
    /// before seal() or after commit()).
    void rollBack();
    /// Rolls back after a failure of the writes, inside the handler of that failure; when
    /// the rollback fails too, raises Error telling both (the journal stays for the next
    /// open).
    void rollBackAfter(const std::exception& failure);

    /// The journal's path beside a table.
    static QString pathFor(const QString& tablePath);
    /// Rolls back a journal whose writer is gone (no one holds the writer byte of the
    /// table); returns a note for the table's problems, or nothing when there was nothing to
    /// do. Raises Error when the table stays locked.
    static QString recover(const QString& tablePath);
    /// Plays back the journal beside the table, if any, for a caller that holds the writer
    /// byte; true when a sealed journal was played back.
    static bool rollBackLeftover(const QString& tablePath);

private:
    void append(QByteArrayView bytes);
    void flush();

    QString m_tablePath;
    QString m_path;
    QStringList m_files; ///< the covered files' paths, the table first
    int m_fd = -1;
    QByteArray m_buffer;
    qint64 m_written = 0;
    quint64 m_entries = 0;
    bool m_sealed = false;
};
