// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TableFile.h"

#include <QByteArrayView>
#include <QVariant>

#include <span>
#include <string>
#include <string_view>
#include <vector>

/// A value a statement writes into a field, typed as SQL hands it over (no QVariant for the
/// common kinds): integers (also Booleans as 0 or 1), reals, text as UTF-8 and blobs in the
/// changes' own bytes; Other for what needs a QVariant (dates, times, amounts), kept aside.
struct ChangedValue {
    enum class Kind : quint8 { Null, Integer, Real, Text, Blob, Other };
    quint16 field = 0;
    Kind kind = Kind::Null;
    quint32 size = 0; ///< Text, Blob: their bytes
    union {
        qint64 integer = 0;
        double real;
        qint64 offset; ///< Text, Blob: where their bytes start; Other: its index
    };
};

/// The changes of one statement (or transaction) to a table file, waiting to be written
/// together (TableFile::writeChanges). Only the fields a change sets are kept, each as a
/// ChangedValue; a field left out keeps its bytes. Changed rows of the file are kept sorted
/// (a scan's updates come in order and are only appended), so that reads, from more than
/// one thread too, only look; appended records follow in their order. A row changed twice
/// holds both changes merged, the later value winning.
///
/// A change is built in steps: begin(), the values (add*), then update(), insert() or
/// updateAppended() takes them as one record. Values added and not taken (a value that
/// could not be converted) are dropped by the next begin().
class TableChanges {
public:
    /// One changed record: a row of the file (or the index of an appended record) and its
    /// values (see values()); a deleted record has none.
    struct Record {
        qint64 row = 0;
        quint32 first = 0; ///< its first value in the list of values
        quint16 count = 0;
        bool deleted = false;
    };

    bool isEmpty() const { return m_changed.empty() && m_appended.empty(); }

    /// Starts the values of a record.
    void begin();
    void addNull(int field);
    void addInteger(int field, qint64 value);
    void addReal(int field, double value);
    void addText(int field, std::string_view utf8);
    void addBlob(int field, QByteArrayView bytes);
    void addOther(int field, QVariant value);

    /// The values added change a row of the file.
    void update(qint64 row);
    /// The values added make a new record; returns its index among the appended ones.
    qint64 insert();
    /// The values added change an appended record.
    void updateAppended(qint64 index);
    void remove(qint64 row);
    void removeAppended(qint64 index);

    /// The changed rows of the file, sorted by row.
    const std::vector<Record>& changed() const { return m_changed; }
    const std::vector<Record>& appended() const { return m_appended; }
    /// The change of a row of the file; nullptr when the row is unchanged.
    const Record* find(qint64 row) const;
    std::span<const ChangedValue> values(const Record& record) const {
        return {m_values.data() + record.first, record.count};
    }
    /// The value a record gives a field; nullptr when it leaves the field as it is.
    const ChangedValue* value(const Record& record, int field) const;
    /// The bytes of a Text or Blob value.
    std::string_view bytes(const ChangedValue& value) const {
        return {m_bytes.data() + value.offset, value.size};
    }
    /// A value as the QVariant TableFile takes for a field of the type.
    QVariant toVariant(const ChangedValue& value, FieldType type) const;
    /// A record's values as TableFile::updateRecord and appendRecord take them, the fields
    /// it leaves as they are taken from the file's row (or NULL for an appended record).
    QList<QVariant> wholeRecord(const Record& record, const TableFile& file, qint64 row) const;

private:
    ChangedValue& add(int field, ChangedValue::Kind kind);
    /// The values added, merged over a record's earlier ones; the record's new range.
    void takeValues(Record& record, bool merge);
    /// The record of a row of the file, added (in its place) when the row had none.
    Record& recordOf(qint64 row, bool& added);

    std::vector<Record> m_changed; ///< sorted by row
    std::vector<Record> m_appended;
    std::vector<ChangedValue> m_values;
    size_t m_taken = 0; ///< values that belong to records; added ones follow
    std::string m_bytes;
    size_t m_bytesTaken = 0;
    std::vector<QVariant> m_others;
};
