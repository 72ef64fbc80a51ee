// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TableFile.h"
#include "support/Amount.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

/// One field of a dataset as the grid and the report writer see it.
struct DatasetField {
    QString name;
    FieldType type = FieldType::String;
    int displayWidth = 10; ///< characters the field needs on screen
    int size = 0;          ///< declared length (characters for text), 0 when unknown
    int decimals = 0;      ///< decimals of a numeric field
};

/// Rows of a table or of a query result with a current record, bookmarks and (for
/// tables) editing. Rows are numbered from 0. Every failure raises Error.
///
/// Two ways in: random access by row (value/text/amount with a row, for a grid model that
/// loads lazily) and the record cursor (first/next/eof and the current-record accessors, for
/// the report writer and the grid's keyboard). Observers connect to the signals; while
/// controls are disabled (disableControls) no signal is emitted, and enabling them again
/// emits recordsChanged and recordMoved once when something happened in between.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Browse, Edit, Insert };

    /// A remembered record position (the row number at the time it was taken).
    struct Bookmark {
        qint64 row = -1;
        bool isValid() const { return row >= 0; }
    };

    ~Dataset() override;

    // --- fields ---
    const QList<DatasetField>& fields() const { return m_fields; }
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    /// The position of the first field of that name (case-blind), or -1.
    int fieldIndex(const QString& name) const;

    // --- rows, random access ---
    /// The exact number of records. A query result may have to count them first.
    virtual qint64 recordCount() = 0;
    /// Rows known to exist so far (a query result learns of its rows as it steps; once
    /// counted, every row).
    virtual qint64 loadedCount() const = 0;
    /// True while a query result has rows not loaded yet.
    virtual bool canLoadMore() const = 0;
    /// Loads about count more rows; returns the new loadedCount(). Emits rowsLoaded.
    virtual qint64 loadMore(qint64 count) = 0;

    /// The value of a field: null for NULL, QString, qint64, double, bool, QDate, QTime,
    /// QDateTime, QByteArray, or Amount (currency and BCD). Loads the row when needed.
    virtual QVariant value(qint64 row, int field) = 0;
    /// Whether a row's values are at hand, without a statement to run (a query result
    /// reads rows past its cache by running its statement again, which takes a while and
    /// lets events through while it shows its progress).
    virtual bool isAtHand(qint64 row) const {
        Q_UNUSED(row);
        return true;
    }
    /// Whether rows are being read now; the dataset then takes no other read.
    virtual bool isReading() const { return false; }
    /// The value as the grid shows it, in the regional format of QLocale(); NULL is empty.
    QString text(qint64 row, int field);
    /// The value as an exact amount (numbers and numeric text); nothing for NULL or text
    /// that is no number.
    virtual std::optional<Amount> amount(qint64 row, int field);
    /// The value as it travels in SQL, for readers of every value (reports, exports): text
    /// as UTF-8, valid until another row is read. Other (the default) means: read value().
    virtual TypedValue typedValue(qint64 row, int field);
    bool isNull(qint64 row, int field) { return value(row, field).isNull(); }

    // --- record cursor ---
    void first();
    void next();
    void prior();
    void last();
    /// Moves to a row; clamps to the rows there are.
    void moveTo(qint64 row);
    /// True after next() went past the last record, or when there are no records.
    bool eof() const { return m_eof; }
    /// True after prior() went before the first record, or when there are no records.
    bool bof() const { return m_bof; }
    /// The current row, -1 when there are no records.
    qint64 currentRow() const { return m_row; }
    /// Accessors of the current record (the edit buffer while editing).
    QVariant value(int field);
    QString text(int field);
    /// The current record's value as an amount; 0 for NULL (what a currency read gives).
    Amount amount(int field);
    /// The current record's typed value; Other while editing (read value(field) then).
    TypedValue typedValue(int field);
    bool isNull(int field) { return value(field).isNull(); }

    // --- bookmarks ---
    Bookmark bookmark() const { return Bookmark{m_row}; }
    /// Returns to a bookmarked record (clamped to the rows there are now).
    void gotoBookmark(const Bookmark& mark);

    // --- attached controls ---
    /// Stops notifying observers until a matching enableControls (calls nest).
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

    // --- editing (tables only; a query result raises Error) ---
    virtual bool isReadOnly() const = 0;
    State state() const { return m_state; }
    /// Starts editing the current record: locks it where the dataset can (a table file)
    /// and reads it afresh into the edit buffer. The record stays in edit state, with its
    /// lock, until post() or cancel() (a move to another record posts).
    void edit();
    /// Starts a new record at the end (posted by post()).
    void append();
    /// Sets a field of the record being edited or inserted.
    void setValue(int field, const QVariant& value);
    /// Writes the edited or new record to the file in one write (an edited record nothing
    /// was set in is not written); no-op when browsing. A failed write leaves the record in
    /// edit state.
    void post();
    /// Drops the edit buffer: every change of the record since edit() or append().
    void cancel();
    /// Deletes the current record.
    void deleteRecord();

Q_SIGNALS:
    /// The current record changed.
    void recordMoved(qint64 row);
    /// Values or the number of records changed: observers reload.
    void recordsChanged();
    /// More rows of a query result were loaded (first new row, new loadedCount()).
    void rowsLoaded(qint64 firstRow, qint64 loaded);
    void stateChanged(Dataset::State state);

protected:
    explicit Dataset(QObject* parent = nullptr);
    void setFields(QList<DatasetField> fields) { m_fields = std::move(fields); }
    /// Called by a subclass when its rows changed behind the cursor (clamps the cursor).
    void notifyRecordsChanged();

    // The writes of an editable dataset; the defaults raise the read-only error.
    virtual void writeRecord(qint64 row, const QList<QVariant>& values);
    virtual qint64 appendRecord(const QList<QVariant>& values);
    virtual void removeRecord(qint64 row);
    /// The error text of a write to a read-only dataset.
    virtual QString readOnlyMessage() const;
    /// Locks a record for an edit before it is read into the buffer (raises Error when it
    /// cannot); freed by unlockAfterEdit once the edit is posted or cancelled. The defaults
    /// lock nothing.
    virtual void lockForEdit(qint64 row);
    virtual void unlockAfterEdit();

private:
    void setRow(qint64 row);
    void setState(State state);
    void requireWritable() const;
    void emitMoved();
    /// True when row exists (loading rows of a query result up to it).
    bool reachable(qint64 row);

    QList<DatasetField> m_fields;
    qint64 m_row = -1;
    bool m_eof = true;
    bool m_bof = true;
    int m_disabled = 0;
    bool m_pendingMove = false;
    bool m_pendingChange = false;
    State m_state = State::Browse;
    QList<QVariant> m_buffer;
    bool m_modified = false; ///< a value was set since edit()
};
