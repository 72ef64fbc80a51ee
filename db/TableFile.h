// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/NumberTest.h"
#include "db/TypedValue.h"
#include "support/Amount.h"
#include "support/CodePage.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class RollbackJournal;
class TableWriteLock;
class TableChanges;

/// The kinds of field the program knows, for tables and query results alike.
enum class FieldType {
    String,
    SmallInt,
    Integer,
    Word,
    Boolean,
    Float,
    Currency,
    BCD,
    Date,
    Time,
    DateTime,
    Memo,
    Blob,
    AutoInc,
};

/// The types holding whole numbers.
constexpr bool isWholeNumber(FieldType type) {
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::Word ||
           type == FieldType::AutoInc;
}

/// The number types: whole numbers and those with decimals (an amount is read from each).
constexpr bool isNumeric(FieldType type) {
    return isWholeNumber(type) || type == FieldType::Float || type == FieldType::Currency ||
           type == FieldType::BCD;
}

/// One field of a table as its file declares it.
struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;         ///< length in the record (characters for text)
    int decimals = 0;     ///< decimals of a numeric field
    int displayWidth = 0; ///< characters the field needs on screen
    char nativeType = 0;  ///< the file's own type letter ('C', 'N', ... or Paradox's code)
    bool nullable = false;
};

/// A table file opened for reading and writing one record at a time.
///
/// Rows are the visible records (those not marked deleted), numbered from 0. Values come
/// as QVariant: null for NULL, QString (text and memo), qint64 (integers), double (floats),
/// bool, QDate, QTime, QDateTime, QByteArray (blobs) and Amount (currency and BCD).
/// Every failure raises Error with a message that names the file and the fault.
class TableFile {
public:
    virtual ~TableFile() = default;

    virtual QString fileName() const = 0;
    /// "dBASE III", "dBASE IV", "dBASE 7", "FoxPro", "Visual FoxPro", "Paradox 7", ...
    virtual QString formatName() const = 0;
    virtual CodePage codePage() const = 0;
    /// Decodes text with another code page from now on (the user's choice for a table).
    virtual void setCodePage(CodePage page) = 0;

    virtual const QList<FieldDef>& fields() const = 0;
    virtual qint64 recordCount() const = 0;
    /// The rows, or a close guess when counting them takes a pass over the file; for
    /// estimates (a plan's cost).
    virtual qint64 estimatedRecordCount() const { return recordCount(); }
    /// Says that every record is about to be read in order: the table may read the file
    /// the way that pays for such a pass.
    virtual void willReadAll() const {}
    virtual QVariant value(qint64 row, int field) const = 0;
    /// The exact amount of a numeric field (no double on the way); nothing for NULL.
    virtual std::optional<Amount> amount(qint64 row, int field) const = 0;
    /// The bytes of a field in a row's record when they alone decide its value (equal
    /// bytes, equal values), for sorting and grouping without decoding every value; a null
    /// view when the value depends on more (NULL flags, memos) or the format keeps no such
    /// bytes. Read them before the next call, then call checkIntact().
    virtual QByteArrayView valueBytes(qint64 row, int field) const {
        Q_UNUSED(row);
        Q_UNUSED(field);
        return {};
    }
    /// A value as TypedValue: text decoded into buffer (the view points there), Other when
    /// the value takes the QVariant way; the default takes it for every value.
    virtual TypedValue typedValue(qint64 row, int field, std::string& buffer) const {
        Q_UNUSED(row);
        Q_UNUSED(field);
        Q_UNUSED(buffer);
        return {};
    }
    /// What a pass over the rows is asked to do.
    struct PassOptions {
        /// Rows failing it are passed over (the reader may check every row given again)...
        NumberTest test;
        /// ...but after this many failed one after the other, the next is given anyway, so
        /// that a reader checking each row still sees progress.
        qint64 mostSkips = 4096;
        /// Every row is about to be read: the pass may read ahead on a second thread.
        bool readAhead = false;
    };
    /// A pass over every row in the file's order, for a reader that takes the rows one after
    /// the other (a table scan). It reads the file itself (a block at a time) and numbers the
    /// rows around the deleted records as it goes, so it needs no pass of its own first.
    class RowPass {
    public:
        virtual ~RowPass() = default;
        /// Moves to the next row given, the first on the first call; false past the last.
        virtual bool next() = 0;
        /// The row the pass is at.
        qint64 row() const { return m_row; }
        /// The rows the last next() passed over as failing the test.
        qint64 skipped() const { return m_skipped; }
        /// A value of the row, as TableFile::typedValue and value give it.
        virtual TypedValue typedValue(int field, std::string& buffer) const = 0;
        virtual QVariant value(int field) const = 0;

    protected:
        qint64 m_row = -1;
        qint64 m_skipped = 0;
    };
    /// A pass over the rows; nothing for a format that reads a row at a time (the reader
    /// then asks for each row by its number).
    virtual std::unique_ptr<RowPass> passOverRows(PassOptions options) const {
        Q_UNUSED(options);
        return nullptr;
    }
    /// Asks the processor to start loading a row's record, soon to be read out of order.
    virtual void prefetch(qint64 row) const { Q_UNUSED(row); }
    /// Raises Error when reads through valueBytes may have met a file cut short under us.
    virtual void checkIntact() const {}

    virtual bool isWritable() const = 0;
    /// Writes one whole record in place under a lock. values has one entry per field.
    virtual void updateRecord(qint64 row, const QList<QVariant>& values) = 0;
    /// Appends a record; returns its row.
    virtual qint64 appendRecord(const QList<QVariant>& values) = 0;
    /// Marks a record deleted (it disappears from the rows).
    virtual void deleteRecord(qint64 row) = 0;
    /// Takes in what other programs changed since the file was opened.
    virtual void refresh() = 0;
    /// Writes the changes of a statement all or nothing under the statement's lock: the old
    /// bytes first go to a rollback journal, which is returned sealed for the caller to
    /// commit (remove) or roll back. A failure on the way puts every byte back and raises
    /// Error. Updates and appends come first, deletes last; the object is to be refreshed
    /// (or dropped) after a rollback. This version journals the whole file and writes one
    /// record at a time.
    virtual std::unique_ptr<RollbackJournal> writeChanges(const TableChanges& changes,
                                                          TableWriteLock& lock);

    /// The lock of a record being edited; destroying it frees the record.
    class RecordLock {
    public:
        explicit RecordLock(std::function<void()> release) : m_release(std::move(release)) {}
        ~RecordLock() {
            if (m_release)
                m_release();
        }
        RecordLock(const RecordLock&) = delete;
        RecordLock& operator=(const RecordLock&) = delete;

    private:
        std::function<void()> m_release;
    };
    /// Locks the record of a row for an edit, from its start to its post or cancel, with the
    /// lock other programs and statements sharing the file respect (waiting while one of them
    /// holds the record or the table); the caller reads the record again once it holds the
    /// lock, and the record's own write then takes no other lock. Nothing for a format
    /// without record locks.
    virtual std::unique_ptr<RecordLock> lockRecord(qint64 row) {
        (void)row;
        return nullptr;
    }
    /// Faults the table was opened despite (a wrong record count, a missing memo file, a
    /// memo pointer past its file, ...), each a short Czech sentence; empty for a sound file.
    virtual QStringList problems() const { return {}; }
};

/// Opens a table by its file's content (.dbf or Paradox .db); raises Error on failure.
std::unique_ptr<TableFile> openTableFile(const QString& path, bool writable = false);
