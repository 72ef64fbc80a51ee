// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/Dataset.h"

#include "db/sql/FieldText.h"
#include "support/CzechText.h"
#include "support/Error.h"

// Keeps a cursor over rows, an edit buffer and the signals for attached controls. Reads go to the
// current row in Browse state and to the buffer in Edit or Insert. Moving the cursor posts a
// pending edit first, and post() hands the buffer to writeRecord() or appendRecord() before
// returning to Browse. While controls are disabled, record changes and moves are only noted, and
// enableControls() sends them.
Dataset::Dataset(QObject* parent) : QObject(parent) {}

Dataset::~Dataset() = default;

// Both names are folded by VelkaPismenaCZ() before comparing. The first match wins, and -1 means
// there is none.
int Dataset::fieldIndex(const QString& name) const {
    const QString wanted = VelkaPismenaCZ(name);
    for (int i = 0; i < m_fields.size(); ++i) {
        if (VelkaPismenaCZ(m_fields[i].name) == wanted)
            return i;
    }
    return -1;
}

QString Dataset::text(qint64 row, int field) {
    return FieldText::display(m_fields.at(field), value(row, field));
}

std::optional<Amount> Dataset::amount(qint64 row, int field) {
    return FieldText::amountOf(value(row, field));
}

// The default result has kind Other, which sends the caller to the QVariant value instead.
TypedValue Dataset::typedValue(qint64 row, int field) {
    Q_UNUSED(row);
    Q_UNUSED(field);
    return {};
}

// --- record cursor ---

bool Dataset::reachable(qint64 row) {
    if (row < 0)
        return false;
    // Asks for just the shortfall: for row 10 with 8 rows loaded it requests 3. It stops once the
    // row is loaded or nothing more can be loaded.
    while (row >= loadedCount() && canLoadMore())
        loadMore(row - loadedCount() + 1);
    return row < loadedCount();
}

void Dataset::setRow(qint64 row) {
    // Posting comes before the comparison because it can itself change m_row, for example to the
    // row of a new record.
    post();
    const bool moved = row != m_row;
    m_row = row;
    m_eof = m_bof = row < 0;
    if (moved)
        emitMoved();
}

void Dataset::emitMoved() {
    if (m_disabled > 0)
        m_pendingMove = true;
    else
        Q_EMIT recordMoved(m_row);
}

void Dataset::first() {
    setRow(reachable(0) ? 0 : -1);
}

void Dataset::next() {
    if (m_row >= 0 && reachable(m_row + 1)) {
        setRow(m_row + 1);
        return;
    }
    post();
    // Set after post(), whose notification recomputes both flags from the row. The cursor itself
    // stays on the last record.
    m_eof = true;
}

void Dataset::prior() {
    if (m_row > 0) {
        setRow(m_row - 1);
        return;
    }
    post();
    m_bof = true;
}

void Dataset::last() {
    setRow(recordCount() - 1);
}

// Out-of-range targets are clamped: zero or less goes to the first row, and a row past the end to
// the last.
void Dataset::moveTo(qint64 row) {
    if (row <= 0)
        first();
    else if (reachable(row))
        setRow(row);
    else
        last();
}

QVariant Dataset::value(int field) {
    if (m_state != State::Browse)
        return m_buffer.at(field);
    if (m_row < 0)
        return QVariant();
    return value(m_row, field);
}

TypedValue Dataset::typedValue(int field) {
    // Buffered values exist only as QVariant, so outside Browse the kind is Other and the caller
    // reads value().
    if (m_state != State::Browse)
        return {};
    if (m_row < 0)
        return TypedValue::null();
    return typedValue(m_row, field);
}

QString Dataset::text(int field) {
    return FieldText::display(m_fields.at(field), value(field));
}

Amount Dataset::amount(int field) {
    return FieldText::amountOf(value(field)).value_or(Amount());
}

void Dataset::gotoBookmark(const Bookmark& mark) {
    if (mark.isValid())
        moveTo(mark.row);
}

// --- attached controls ---

void Dataset::disableControls() {
    ++m_disabled;
}

void Dataset::enableControls() {
    // Calls nest, so only the one that brings the counter to zero sends the signals. An extra call
    // with the counter at zero does nothing.
    if (m_disabled == 0 || --m_disabled > 0)
        return;
    if (m_pendingChange) {
        m_pendingChange = false;
        Q_EMIT recordsChanged();
    }
    if (m_pendingMove) {
        m_pendingMove = false;
        Q_EMIT recordMoved(m_row);
    }
}

void Dataset::notifyRecordsChanged() {
    const qint64 count = recordCount();
    // Keeps the cursor within the records left: on row 4 with 4 records remaining it moves to 3,
    // and with none it becomes -1, which sets both end flags.
    const qint64 row = std::min(m_row, count - 1);
    const bool moved = row != m_row;
    m_row = row;
    m_eof = m_bof = row < 0;
    if (m_disabled > 0) {
        m_pendingChange = true;
    } else {
        Q_EMIT recordsChanged();
    }
    if (moved)
        emitMoved();
}

// --- editing ---

void Dataset::requireWritable() const {
    if (isReadOnly())
        throw Error(readOnlyMessage());
}

QString Dataset::readOnlyMessage() const {
    return QStringLiteral("Výsledek dotazu je jen pro čtení, nelze jej měnit.");
}

void Dataset::setState(State state) {
    if (state == m_state)
        return;
    m_state = state;
    if (m_disabled == 0)
        Q_EMIT stateChanged(state);
}

void Dataset::edit() {
    requireWritable();
    if (m_state != State::Browse)
        return;
    // Without a current record there is nothing to edit, so an insert starts instead.
    if (m_row < 0) {
        append();
        return;
    }
    // The lock is taken before the values are read, so the buffer is filled while the record is
    // held. A failed read must release it, as the state is still Browse and neither post() nor
    // cancel() would.
    lockForEdit(m_row);
    QList<QVariant> values;
    try {
        for (int i = 0; i < fieldCount(); ++i)
            values.append(value(m_row, i));
    } catch (...) {
        unlockAfterEdit();
        throw;
    }
    m_buffer = std::move(values);
    m_modified = false;
    setState(State::Edit);
}

void Dataset::append() {
    requireWritable();
    // A pending edit is written first, since the buffer is about to be replaced.
    post();
    m_buffer = QList<QVariant>(fieldCount());
    setState(State::Insert);
}

void Dataset::setValue(int field, const QVariant& value) {
    if (m_state == State::Browse)
        throw Error(QStringLiteral("Záznam není v režimu úprav."));
    m_buffer[field] = value;
    m_modified = true;
}

void Dataset::post() {
    if (m_state == State::Browse)
        return;
    const State was = m_state;
    const QList<QVariant> values = m_buffer;
    if (was == State::Edit) {
        // An unchanged record is not written, but its lock is still released. If writing throws,
        // the state, buffer and lock stay as they were, so the user can correct the values or
        // cancel.
        if (m_modified)
            writeRecord(m_row, values);
        unlockAfterEdit();
    } else {
        m_row = appendRecord(values);
        // An insert counts as a move. With controls disabled the flag waits for enableControls();
        // otherwise the signal goes out below, after recordsChanged.
        m_pendingMove = true;
    }
    m_buffer.clear();
    setState(State::Browse);
    notifyRecordsChanged();
    if (was == State::Insert && m_disabled == 0) {
        m_pendingMove = false;
        Q_EMIT recordMoved(m_row);
    }
}

void Dataset::cancel() {
    if (m_state == State::Edit)
        unlockAfterEdit();
    m_buffer.clear();
    setState(State::Browse);
}

void Dataset::deleteRecord() {
    requireWritable();
    // A record being inserted is not stored yet, so dropping the buffer is all that deleting it
    // takes.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // Discards an open edit and releases its lock before the record is removed.
    cancel();
    if (m_row < 0)
        throw Error(QStringLiteral("Není vybrán žádný záznam."));
    removeRecord(m_row);
    notifyRecordsChanged();
}

// This and the next two defaults store nothing: they throw for a read-only dataset and otherwise
// leave the records alone.
void Dataset::writeRecord(qint64, const QList<QVariant>&) {
    requireWritable();
}

qint64 Dataset::appendRecord(const QList<QVariant>&) {
    requireWritable();
    return -1;
}

void Dataset::removeRecord(qint64) {
    requireWritable();
}

void Dataset::lockForEdit(qint64) {}

void Dataset::unlockAfterEdit() {}
