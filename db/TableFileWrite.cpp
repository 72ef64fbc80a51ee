// SPDX-License-Identifier: GPL-3.0-or-later
// The changes of a statement written a record at a time, the whole file journaled (for
// formats written through a library that may change any block of the file).
#include "db/RollbackJournal.h"
#include "db/TableChanges.h"
#include "db/TableError.h"
#include "db/TableFile.h"
#include "db/TableWriteLock.h"

#include <QFile>

namespace {

void keepWholeFile(RollbackJournal& journal, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TableError::cannotOpen(path, file.errorString());
    journal.keepLength(0, file.size());
    constexpr qint64 Piece = 4 << 20;
    for (qint64 at = 0; !file.atEnd(); at += Piece) {
        const QByteArray bytes = file.read(Piece);
        if (bytes.isEmpty())
            throw TableError::cannotOpen(path, file.errorString());
        journal.keepBytes(0, at, bytes);
    }
}

} // namespace

std::unique_ptr<RollbackJournal> TableFile::writeChanges(const TableChanges& changes,
                                                         TableWriteLock& lock) {
    refresh();
    auto journal = std::make_unique<RollbackJournal>(fileName());
    keepWholeFile(*journal, fileName());
    journal->seal();
    try {
        lock.exclusive(0, TableWriteLock::WriterByte);
        for (const TableChanges::Record& change : changes.changed())
            if (!change.deleted)
                updateRecord(change.row, changes.wholeRecord(change, *this, change.row));
        for (const TableChanges::Record& record : changes.appended())
            if (!record.deleted)
                appendRecord(changes.wholeRecord(record, *this, -1));
        // Deletes from the end: a delete renumbers the rows after it.
        for (auto it = changes.changed().rbegin(); it != changes.changed().rend(); ++it)
            if (it->deleted)
                deleteRecord(it->row);
        journal->syncFiles();
        lock.shared(0, TableWriteLock::WriterByte);
    } catch (const std::exception& e) {
        journal->rollBackAfter(e);
        throw;
    }
    return journal;
}
