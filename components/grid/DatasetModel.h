// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/Dataset.h"

#include <QAbstractTableModel>
#include <QPointer>

/// The rows of a Dataset as a table model. Nothing is copied: every cell is read from the
/// dataset when the view paints it, and the rows of a query result are loaded in pages as
/// the view scrolls (canFetchMore/fetchMore), so a million-row table costs no more than
/// the rows on screen. While a new record is being inserted it shows as one more row, and
/// the record being edited shows its edit buffer.
///
/// A value or a page of rows that cannot be read (a damaged record, a query that fails past
/// its first page) does not escape into the view's painting or scrolling: the cell shows
/// ErrorMark, no further rows are fetched, and failed() tells the first such error of the
/// dataset.
///
/// Rows a query result must run its statement again for (past its cache) are never read
/// while the view paints: they show empty, and are read just after, outside the painting,
/// with the statement's progress (which lets events through, and may be stopped).
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(QObject* parent = nullptr);

    /// What a cell whose value cannot be read shows.
    static constexpr QLatin1StringView ErrorMark{"#CHYBA"};

    /// Shows another dataset (not owned; nullptr shows nothing).
    void setDataset(Dataset* dataset);
    Dataset* dataset() const { return m_dataset; }
    /// True when the last row is the record being inserted.
    bool hasInsertRow() const { return m_insertRow; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// Puts an edited cell into the record's edit buffer: an existing record is put into
    /// edit state first (the record edited before is posted by the move); the file is
    /// written when the record is posted, once for all its cells. Raises Error for a value
    /// the field cannot hold or a dataset that cannot be changed.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    /// Takes in the dataset's rows, columns and insert state again (after work done while
    /// its controls were disabled, which sends no signals).
    void sync();

Q_SIGNALS:
    /// The first value or page of the dataset that could not be read, with its message.
    void failed(const QString& message) const;

private:
    void reset(Dataset* dataset);
    void syncOnce();
    void fail(const std::exception& error) const;
    void rowsLoaded(qint64 firstRow, qint64 loaded);
    /// Notes a row to read after the painting.
    void readLater(int row) const;
    /// Reads the rows noted, then repaints them.
    void readNoted();
    int datasetRows() const;
    QVariant cellValue(int row, int column) const;

    QPointer<Dataset> m_dataset;
    int m_rows = 0;
    int m_columns = 0;
    bool m_insertRow = false;
    mutable bool m_failed = false;
    /// The model is telling the view of a change (see sync()).
    bool m_syncing = false;
    bool m_syncAgain = false;
    mutable int m_notedFirst = -1; ///< the rows noted to read, -1 for none
    mutable int m_notedLast = -1;
    mutable bool m_readQueued = false;
};
