// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/TableChanges.h"

#include <algorithm>

// Collects a statement's changes in flat lists shared by all records: each record is a range of
// the value list, and text and blobs are offsets into one byte string. Added values pile up behind
// the taken mark until a record takes them, which moves the mark to the end. Values never taken
// lie past the mark, and this cuts them off, so it has to run before the first value of a record
// is added. Readers find a record first, then look its fields up in its range.
void TableChanges::begin() {
    m_values.resize(m_taken);
    m_bytes.resize(m_bytesTaken);
}

// The reference points into the value list and holds only until the next value is added, so
// callers fill it in at once.
ChangedValue& TableChanges::add(int field, ChangedValue::Kind kind) {
    ChangedValue& value = m_values.emplace_back();
    value.field = static_cast<quint16>(field);
    value.kind = kind;
    return value;
}

void TableChanges::addNull(int field) {
    add(field, ChangedValue::Kind::Null);
}

void TableChanges::addInteger(int field, qint64 value) {
    add(field, ChangedValue::Kind::Integer).integer = value;
}

void TableChanges::addReal(int field, double value) {
    add(field, ChangedValue::Kind::Real).real = value;
}

void TableChanges::addText(int field, std::string_view utf8) {
    ChangedValue& value = add(field, ChangedValue::Kind::Text);
    // The offset is noted before the bytes are appended, so it is where they will start; an
    // offset, unlike a pointer, stays right when the string grows and moves.
    value.offset = static_cast<qint64>(m_bytes.size());
    value.size = static_cast<quint32>(utf8.size());
    m_bytes.append(utf8);
}

void TableChanges::addBlob(int field, QByteArrayView bytes) {
    ChangedValue& value = add(field, ChangedValue::Kind::Blob);
    value.offset = static_cast<qint64>(m_bytes.size());
    value.size = static_cast<quint32>(bytes.size());
    m_bytes.append(bytes.data(), static_cast<size_t>(bytes.size()));
}

void TableChanges::addOther(int field, QVariant value) {
    add(field, ChangedValue::Kind::Other).offset = static_cast<qint64>(m_others.size());
    m_others.push_back(std::move(value));
}

// With fields 1 and 2 at places 0 and 1, an update of field 2 lands at place 2; field 1 is copied
// to place 3, and the record becomes first 2, count 2. The old places stay in the list, but no
// record refers to them.
void TableChanges::takeValues(Record& record, bool merge) {
    const size_t first = m_taken;
    if (merge && !record.deleted) {
        // The record's earlier values stay where the new ones leave a field out.
        const size_t added = m_values.size();
        // The iterator is made anew on each turn because push_back may move the list. A copied
        // text keeps its offset, so it shares the bytes stored earlier.
        for (size_t k = record.first; k < record.first + record.count; ++k) {
            const quint16 field = m_values[k].field;
            const auto begin = m_values.begin() + static_cast<qsizetype>(first);
            if (std::none_of(begin, begin + static_cast<qsizetype>(added - first),
                             [&](const ChangedValue& v) { return v.field == field; }))
                m_values.push_back(m_values[k]);
        }
    }
    record.first = static_cast<quint32>(first);
    record.count = static_cast<quint16>(m_values.size() - first);
    record.deleted = false;
    m_taken = m_values.size();
    m_bytesTaken = m_bytes.size();
}

TableChanges::Record& TableChanges::recordOf(qint64 row, bool& added) {
    // A scan's changes come in row order: appended at the end.
    added = m_changed.empty() || row > m_changed.back().row;
    if (added) {
        m_changed.emplace_back().row = row;
        return m_changed.back();
    }
    // With rows 3 and 7 changed, row 7 is found here, while row 5 is inserted between them to keep
    // the order that find() searches by.
    const auto it = std::lower_bound(m_changed.begin(), m_changed.end(), row,
                                     [](const Record& r, qint64 v) { return r.row < v; });
    added = it == m_changed.end() || it->row != row;
    if (!added)
        return *it;
    const auto inserted = m_changed.insert(it, Record());
    inserted->row = row;
    return *inserted;
}

void TableChanges::update(qint64 row) {
    bool added = false;
    Record& record = recordOf(row, added);
    // A row deleted earlier comes back with the new values alone, since takeValues() does not
    // merge over a deleted record.
    takeValues(record, !added);
}

qint64 TableChanges::insert() {
    Record& record = m_appended.emplace_back();
    record.row = static_cast<qint64>(m_appended.size()) - 1;
    takeValues(record, false);
    return record.row;
}

void TableChanges::updateAppended(qint64 index) {
    takeValues(m_appended.at(static_cast<size_t>(index)), true);
}

void TableChanges::remove(qint64 row) {
    // Drops values added but not taken, so they cannot end up in a later record.
    begin();
    bool added = false;
    Record& record = recordOf(row, added);
    record.deleted = true;
    record.count = 0;
}

void TableChanges::removeAppended(qint64 index) {
    Record& record = m_appended.at(static_cast<size_t>(index));
    // The record is only marked, not erased: the indexes insert() gave out for later records must
    // stay valid.
    record.deleted = true;
    record.count = 0;
}

const TableChanges::Record* TableChanges::find(qint64 row) const {
    const auto it = std::lower_bound(m_changed.begin(), m_changed.end(), row,
                                     [](const Record& r, qint64 v) { return r.row < v; });
    return it != m_changed.end() && it->row == row ? &*it : nullptr;
}

const ChangedValue* TableChanges::value(const Record& record, int field) const {
    for (const ChangedValue& v : values(record))
        if (v.field == field)
            return &v;
    return nullptr;
}

QVariant TableChanges::toVariant(const ChangedValue& value, FieldType type) const {
    switch (value.kind) {
    case ChangedValue::Kind::Null:
        return QVariant();
    case ChangedValue::Kind::Integer:
        // Booleans travel as integers, so only the field's type tells 1 the number from true.
        if (type == FieldType::Boolean)
            return value.integer != 0;
        return QVariant::fromValue<qint64>(value.integer);
    case ChangedValue::Kind::Real:
        return value.real;
    case ChangedValue::Kind::Text: {
        const std::string_view text = bytes(value);
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    case ChangedValue::Kind::Blob: {
        const std::string_view blob = bytes(value);
        return QByteArray(blob.data(), static_cast<qsizetype>(blob.size()));
    }
    case ChangedValue::Kind::Other:
        return m_others.at(static_cast<size_t>(value.offset));
    }
    return QVariant();
}

QList<QVariant> TableChanges::wholeRecord(const Record& record, const TableFile& file,
                                          qint64 row) const {
    QList<QVariant> whole;
    const QList<FieldDef>& fields = file.fields();
    whole.reserve(fields.size());
    for (int f = 0; f < fields.size(); ++f) {
        // A value set to NULL is still found here and gives a null QVariant; only a field the
        // record leaves out is read from the file. A negative row stands for an appended record,
        // which has no row to read.
        if (const ChangedValue* v = value(record, f))
            whole.append(toVariant(*v, fields[f].type));
        else
            whole.append(row >= 0 ? file.value(row, f) : QVariant());
    }
    return whole;
}
