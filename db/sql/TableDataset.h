// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TableFile.h"
#include "db/sql/Dataset.h"

#include <memory>
#include <string>

/// A table file as a dataset: every row is at hand (the file is mapped), edits are written
/// to the file one whole record at a time. A record being edited is locked in the file from
/// edit() to its post or cancel, so that neither another program nor a statement changes it
/// meanwhile.
class TableDataset : public Dataset {
    Q_OBJECT
public:
    explicit TableDataset(std::shared_ptr<TableFile> file, QObject* parent = nullptr);
    /// Opens directory/fileName (matched case-blind) for editing when the file allows it,
    /// else for reading.
    static std::unique_ptr<TableDataset> open(const QString& directory, const QString& fileName);

    TableFile& file() { return *m_file; }
    /// The dataset field of a table field: N with decimals is a float, without an integer.
    static DatasetField fieldOf(const FieldDef& def);

    using Dataset::amount;
    using Dataset::value;
    qint64 recordCount() override { return m_file->recordCount(); }
    qint64 loadedCount() const override { return m_file->recordCount(); }
    bool canLoadMore() const override { return false; }
    qint64 loadMore(qint64) override { return loadedCount(); }
    QVariant value(qint64 row, int field) override;
    std::optional<Amount> amount(qint64 row, int field) override;
    /// Text, whole numbers, Booleans and dates as the file decodes them (text views valid
    /// until the next read); numbers with decimals take the exact way (amount), so Other.
    TypedValue typedValue(qint64 row, int field) override;
    bool isReadOnly() const override { return !m_file->isWritable(); }

    /// Takes in what other programs changed in the file.
    void refresh();

protected:
    void writeRecord(qint64 row, const QList<QVariant>& values) override;
    qint64 appendRecord(const QList<QVariant>& values) override;
    void removeRecord(qint64 row) override;
    QString readOnlyMessage() const override;
    void lockForEdit(qint64 row) override;
    void unlockAfterEdit() override;

private:
    std::shared_ptr<TableFile> m_file;
    std::unique_ptr<TableFile::RecordLock> m_editLock; ///< freed before the file
    std::string m_text;                                ///< the text of the typed value read last
};
