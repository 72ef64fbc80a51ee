// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/RollbackJournal.h"
#include "db/DbfTable.h"
#include "db/TableWriteLock.h"
#include "tests/db/TableTestSupport.h"

#include <QtEndian>

using namespace TableTest;

namespace {

/// A table of made-up bytes and its memo file, and the journal of a change to both.
struct JournaledFiles {
    QString table;
    QString memo;
    QByteArray tableBytes;
    QByteArray memoBytes;

    // The files differ in shape so that a wrong restore shows: the table is one run of 3000 bytes,
    // the memo file is two blocks of 512.
    explicit JournaledFiles(const QString& dirName) {
        const QString dir = TestEnvironment::freshDir(dirName);
        table = QDir(dir).filePath(QStringLiteral("t.dbf"));
        memo = QDir(dir).filePath(QStringLiteral("t.dbt"));
        // Keeping the low byte of i * 7 makes neighbouring bytes differ and the pattern repeat
        // only after 256, so bytes put back a few places off would not compare equal.
        for (int i = 0; i < 3000; ++i)
            tableBytes += static_cast<char>(i * 7);
        memoBytes = QByteArray(512, 'h') + QByteArray(512, 'm');
        writeAll(table, tableBytes);
        writeAll(memo, memoBytes);
    }

    /// Journals a change of bytes 100-149 and of the memo file's head, then makes it:
    /// the table grows and changes, the memo file gets a new head and a block.
    void journalAndChange(RollbackJournal& journal) const {
        // Everything kept here is the old state, and it has to be in the journal before the first
        // write below. File number 0 is the table.
        journal.keepLength(0, tableBytes.size());
        journal.keepBytes(0, 100, QByteArrayView(tableBytes).sliced(100, 50));
        // Keeps the first 512 bytes, the 'h' block; the second block is not changed, only added
        // to.
        journal.keepGrowingFile(memo, 512);
        // Sealing comes before the files are touched, because a journal left unsealed is dropped
        // without putting anything back.
        journal.seal();
        QFile t(table);
        ASSERT_TRUE(t.open(QIODevice::ReadWrite));
        // Bytes 120-149 lie inside the kept range 100-149.
        t.seek(120);
        t.write(QByteArray(30, 'x'));
        // The table grows from 3000 to 3777 bytes, so rolling back has to cut it as well as
        // rewrite bytes.
        t.seek(t.size());
        t.write(QByteArray(777, 'y'));
        QFile m(memo);
        ASSERT_TRUE(m.open(QIODevice::ReadWrite));
        m.write(QByteArray(8, 'n'));
        m.seek(m.size());
        m.write(QByteArray(512, 'z'));
    }
    // Compares whole contents, so a wrong length fails as well as a wrong byte. An unreadable file
    // reads as empty and counts as changed.
    bool untouched() const { return readAll(table) == tableBytes && readAll(memo) == memoBytes; }
};

/// Journal entries written by hand.
QByteArray fileEntry(const QByteArray& name) {
    // The name's length is four bytes, little-endian: "t.dbf" becomes F, 05 00 00 00 and the five
    // letters.
    QByteArray length(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(name.size()), length.data());
    return "F" + length + name;
}

// Sixteen bytes: the eight of magic, then the number of entries that follow, little-endian.
QByteArray head(quint64 entries, const char* magic = "DSKJRNL1") {
    QByteArray count(8, '\0');
    qToLittleEndian<quint64>(entries, count.data());
    return magic + count;
}

// Byte 1 stays zero, and the length fills bytes 2-9.
QByteArray lengthEntry(qint64 length) {
    QByteArray entry(10, '\0');
    entry[0] = 'L';
    qToLittleEndian<qint64>(length, entry.data() + 2);
    return entry;
}

TEST(RollbackJournal, CommitKeepsTheChangeRollbackPutsBackEveryByteAndLength) {
    const JournaledFiles files(QStringLiteral("journal-inprocess"));
    {
        RollbackJournal journal(files.table);
        files.journalAndChange(journal);
        journal.commit();
        EXPECT_FALSE(QFile::exists(RollbackJournal::pathFor(files.table)));
        EXPECT_FALSE(files.untouched());
    }
    // The second round needs the original bytes back, since journalAndChange keeps tableBytes and
    // not what the file holds. Truncating also removes the growth.
    writeAll(files.table, files.tableBytes);
    writeAll(files.memo, files.memoBytes);
    RollbackJournal journal(files.table);
    files.journalAndChange(journal);
    journal.rollBack();
    EXPECT_TRUE(files.untouched());
    EXPECT_FALSE(QFile::exists(RollbackJournal::pathFor(files.table)));
}

TEST(RollbackJournal, NextOpenRollsBackWhenTheWriterIsGoneAndNotWhileItLives) {
    const JournaledFiles files(QStringLiteral("journal-recover"));
    {
        // Held to the end of the block, this lock is what makes the writer count as alive.
        const TableWriteLock writer(files.table);
        // The writer dies after its journal was sealed and the files changed.
        files.journalAndChange(*std::make_unique<RollbackJournal>(files.table));
        // The temporary journal is already destroyed here; a sealed one neither committed nor
        // rolled back leaves its file behind.
        ASSERT_TRUE(QFile::exists(RollbackJournal::pathFor(files.table)));
        EXPECT_EQ(RollbackJournal::recover(files.table), QString()) << "the writer still lives";
        EXPECT_FALSE(files.untouched());
    }
    // The lock was released with the block, so the same call now rolls back and returns a note.
    const QString note = RollbackJournal::recover(files.table);
    EXPECT_TRUE(note.contains(QStringLiteral("t.dbf-journal"))) << qPrintable(note);
    EXPECT_TRUE(files.untouched());
    EXPECT_FALSE(QFile::exists(RollbackJournal::pathFor(files.table)));
    EXPECT_EQ(RollbackJournal::recover(files.table), QString());
}

TEST(RollbackJournal, JournalNeverSealedIsDroppedAndTouchesNothing) {
    const JournaledFiles files(QStringLiteral("journal-unsealed"));
    {
        RollbackJournal journal(files.table);
        // If this were applied, the table would be cut to 10 bytes and begin with other ones.
        journal.keepLength(0, 10);
        journal.keepBytes(0, 0, "0123456789");
    }
    EXPECT_FALSE(QFile::exists(RollbackJournal::pathFor(files.table)));
    // Killed while writing it: the head is there, its count still zero; or cut in the head.
    for (const QByteArray& left : {head(0) + fileEntry("t.dbf"), QByteArray("DSKJ")}) {
        writeAll(RollbackJournal::pathFor(files.table), left);
        EXPECT_EQ(RollbackJournal::recover(files.table), QString());
        EXPECT_TRUE(files.untouched());
        EXPECT_FALSE(QFile::exists(RollbackJournal::pathFor(files.table)));
    }
}

TEST(RollbackJournal, DamagedJournalIsAnErrorNamingIt) {
    const JournaledFiles files(QStringLiteral("journal-damaged"));
    // Lies one directory above the table, where the first journal's "../t.dbf" points; a length of
    // 0 applied to it would empty it.
    const QString outside = QDir(QFileInfo(files.table).dir().filePath("..")).filePath("t.dbf");
    writeAll(outside, "keep");
    QByteArray bytesPastTheEnd(14, '\0');
    bytesPastTheEnd[0] = 'B';
    // The entry claims 255 bytes, but only the two of "ab" follow it.
    qToLittleEndian<quint32>(255, bytesPastTheEnd.data() + 10);
    const QByteArray journals[] = {
        head(2) + fileEntry("../t.dbf") + lengthEntry(0), // a file outside the directory
        head(2) + fileEntry("jiny.dbf") + lengthEntry(0), // a file of another table
        head(2) + fileEntry("t.dbf") + bytesPastTheEnd + "ab",
        head(2, "XXXXXXXX"),
    };
    for (const QByteArray& journal : journals) {
        writeAll(RollbackJournal::pathFor(files.table), journal);
        try {
            // Opening the table, even without writing, is enough to meet the journal.
            DbfTable table(files.table, false);
            ADD_FAILURE() << "opened despite " << journal.toHex().toStdString();
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("t.dbf-journal")))
                << qPrintable(e.message());
        }
        EXPECT_TRUE(files.untouched());
        EXPECT_EQ(readAll(outside), "keep");
    }
}

} // namespace
