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

/// The values of an update, the fields it leaves as they are filled in from the file.
QList<QVariant> completed(const TableFile& file, qint64 row, const QList<QVariant>& values) {
    QList<QVariant> whole = values;
    for (int f = 0; f < whole.size(); ++f)
        if (TableChanges::isUnchanged(whole[f]))
            whole[f] = file.value(row, f);
    return whole;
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
        for (const auto& [row, record] : changes.changed)
            if (record)
                updateRecord(row, completed(*this, row, *record));
        for (const TableChanges::Record& record : changes.appended)
            if (record)
                appendRecord(*record);
        // Deletes from the end: a delete renumbers the rows after it.
        for (auto it = changes.changed.rbegin(); it != changes.changed.rend(); ++it)
            if (!it->second)
                deleteRecord(it->first);
        journal->syncFiles();
        lock.shared(0, TableWriteLock::WriterByte);
    } catch (const std::exception& e) {
        journal->rollBackAfter(e);
        throw;
    }
    return journal;
}
