// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/grid/DatasetModel.h"

#include "components/grid/FieldInput.h"
#include "db/sql/FieldText.h"
#include "support/Error.h"

#include <QTimer>

#include <limits>
#include <utility>

namespace {
// Rows of a query result loaded per fetch: a few screens.
constexpr qint64 FetchRows = 256;
// How soon rows noted while another read runs are tried again.
constexpr int ReadAgainMs = 50;

} // namespace

DatasetModel::DatasetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DatasetModel::setDataset(Dataset* dataset) {
    const bool syncing = std::exchange(m_syncing, true); // no fetching inside the reset
    reset(dataset);
    m_syncing = syncing;
}

void DatasetModel::reset(Dataset* dataset) {
    beginResetModel();
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    m_rows = datasetRows();
    m_columns = m_dataset ? m_dataset->fieldCount() : 0;
    m_insertRow = m_dataset && m_dataset->state() == Dataset::State::Insert;
    m_failed = false;
    m_notedFirst = m_notedLast = -1;
    if (m_dataset) {
        connect(m_dataset, &Dataset::recordsChanged, this, &DatasetModel::sync);
        connect(m_dataset, &Dataset::stateChanged, this, &DatasetModel::sync);
        connect(m_dataset, &Dataset::rowsLoaded, this, &DatasetModel::rowsLoaded);
        connect(m_dataset, &QObject::destroyed, this, [this] { setDataset(nullptr); });
    }
    endResetModel();
}

int DatasetModel::datasetRows() const {
    if (!m_dataset)
        return 0;
    // A view counts rows in int; more records than that cannot be scrolled to anyway.
    return static_cast<int>(
        std::min<qint64>(m_dataset->loadedCount(), std::numeric_limits<int>::max() - 1));
}

// Follows a change of the dataset with the least the view has to redo: new columns reset
// the view, a different number of rows inserts or removes them, values just repaint.
// Whoever hears of the change (the view, a model checker) may fetch rows meanwhile, which
// changes the dataset again: that change is taken in after this one, never inside it.
void DatasetModel::sync() {
    if (m_syncing) {
        m_syncAgain = true;
        return;
    }
    m_syncing = true;
    do {
        m_syncAgain = false;
        syncOnce();
    } while (m_syncAgain && m_dataset);
    m_syncing = false;
}

void DatasetModel::syncOnce() {
    if (!m_dataset)
        return;
    if (m_dataset->fieldCount() != m_columns) {
        reset(m_dataset);
        return;
    }
    const int rows = datasetRows();
    const bool insertRow = m_dataset->state() == Dataset::State::Insert;
    const int shown = rows + (insertRow ? 1 : 0);
    const int before = m_rows + (m_insertRow ? 1 : 0);
    if (shown > before) {
        beginInsertRows({}, before, shown - 1);
        m_rows = rows;
        m_insertRow = insertRow;
        endInsertRows();
    } else if (shown < before) {
        beginRemoveRows({}, shown, before - 1);
        m_rows = rows;
        m_insertRow = insertRow;
        endRemoveRows();
    } else {
        m_rows = rows;
        m_insertRow = insertRow;
    }
    if (shown > 0 && m_columns > 0)
        Q_EMIT dataChanged(index(0, 0), index(shown - 1, m_columns - 1));
}

void DatasetModel::rowsLoaded(qint64, qint64) {
    sync();
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows + (m_insertRow ? 1 : 0);
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!m_dataset || !index.isValid() || index.column() >= m_columns)
        return {};
    const DatasetField& field = m_dataset->fields().at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        try {
            const QVariant value = cellValue(index.row(), index.column());
            return role == Qt::EditRole ? FieldInput::editText(field, value)
                                        : FieldText::display(field, value);
        } catch (const std::exception& e) {
            fail(e);
            return role == Qt::DisplayRole ? QVariant(QString(ErrorMark)) : QVariant();
        }
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (isNumeric(field.type) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

// The record being added or edited shows its buffer. The rows are those the model has
// told the view of: while it takes in a new state of the dataset, a record the dataset has
// just begun to add is not shown yet, and one it has just dropped or written is shown no more
// from its buffer.
QVariant DatasetModel::cellValue(int row, int column) const {
    const Dataset::State state = m_dataset->state();
    if (m_insertRow && row == m_rows) {
        if (state == Dataset::State::Insert)
            return m_dataset->value(column);
        return row < m_dataset->loadedCount() ? m_dataset->value(row, column) : QVariant();
    }
    if (state == Dataset::State::Edit && row == m_dataset->currentRow())
        return m_dataset->value(column);
    if (!m_dataset->isAtHand(row)) {
        readLater(row);
        return {};
    }
    return m_dataset->value(row, column);
}

void DatasetModel::readLater(int row) const {
    if (m_failed)
        return; // reading again would fail again
    m_notedFirst = m_notedFirst < 0 ? row : std::min(m_notedFirst, row);
    m_notedLast = std::max(m_notedLast, row);
    if (!std::exchange(m_readQueued, true))
        QTimer::singleShot(0, const_cast<DatasetModel*>(this), &DatasetModel::readNoted);
}

void DatasetModel::readNoted() {
    m_readQueued = false;
    if (!m_dataset || m_notedFirst < 0)
        return;
    if (m_dataset->isReading()) {
        // Another read lets events through while it runs: this one waits for its end.
        m_readQueued = true;
        QTimer::singleShot(ReadAgainMs, this, &DatasetModel::readNoted);
        return;
    }
    const int first = m_notedFirst;
    const int last = std::min(m_notedLast, m_rows - 1);
    m_notedFirst = m_notedLast = -1;
    if (first > last || m_columns == 0)
        return;
    try {
        for (int row = first; row <= last; ++row)
            if (!m_dataset->isAtHand(row))
                m_dataset->value(row, 0);
    } catch (const std::exception& e) {
        fail(e);
    }
    Q_EMIT dataChanged(index(first, 0), index(last, m_columns - 1));
}

void DatasetModel::fail(const std::exception& error) const {
    if (m_failed)
        return;
    m_failed = true;
    Q_EMIT failed(errorMessage(error));
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !m_dataset)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_columns ? m_dataset->fields().at(section).name : QVariant();
    return QVariant();
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Query results are editable too, so that a try to edit one reaches the dataset and
    // the user is told why it cannot be changed.
    if (index.isValid() && m_dataset &&
        m_dataset->fields().at(index.column()).type != FieldType::Blob)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!m_dataset || !index.isValid() || role != Qt::EditRole)
        return false;
    const DatasetField& field = m_dataset->fields().at(index.column());
    const QVariant parsed = FieldInput::parse(field, value.toString());
    if (!(m_insertRow && index.row() == m_rows)) {
        // Another record's edit is posted by the move; this record stays in edit state
        // until Enter, a row change or the grid letting go of the dataset posts it.
        if (m_dataset->state() == Dataset::State::Browse ||
            m_dataset->currentRow() != index.row()) {
            m_dataset->moveTo(index.row());
            m_dataset->edit(); // a query result refuses here with its read-only message
        }
    }
    m_dataset->setValue(index.column(), parsed);
    Q_EMIT dataChanged(index, index);
    return true;
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const {
    // After a failure the rows stop where they are: asking again would fail again. While the
    // view hears of rows being added or removed, or rows are being read, no more are fetched.
    return !parent.isValid() && m_dataset && !m_failed && !m_syncing && !m_dataset->isReading() &&
           m_dataset->canLoadMore();
}

void DatasetModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    try {
        m_dataset->loadMore(FetchRows); // rowsLoaded tells the view
    } catch (const std::exception& e) {
        fail(e);
        sync(); // the rows loaded before the failure
    }
}
