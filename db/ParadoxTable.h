// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/ParadoxHeader.h"
#include "db/TableFile.h"

#include <memory>

class ParadoxBlobFile;
class ParadoxDocument;

/// A Paradox table (Paradox 3 to 7) read and written through pxlib. The header is checked
/// before pxlib sees the file. Rows are decoded a whole record at a time and the last one
/// is kept, as the grid and the SQL engine read a row field after field.
class ParadoxTable : public TableFile {
public:
    /// Opens the table; raises Error naming the file and the fault.
    ParadoxTable(const QString& path, bool writable);
    ~ParadoxTable() override;

    /// Makes a new empty (non-indexed) table with the code page in its header.
    static void create(const QString& path, const QList<FieldDef>& fields, CodePage codePage);

    QString fileName() const override;
    QString formatName() const override;
    CodePage codePage() const override;
    void setCodePage(CodePage page) override;
    const QList<FieldDef>& fields() const override;
    qint64 recordCount() const override;
    QVariant value(qint64 row, int field) const override;
    std::optional<Amount> amount(qint64 row, int field) const override;
    bool isWritable() const override;
    void updateRecord(qint64 row, const QList<QVariant>& values) override;
    qint64 appendRecord(const QList<QVariant>& values) override;
    void deleteRecord(qint64 row) override;
    void refresh() override;
    QStringList problems() const override { return m_problems; }

private:
    void open();
    const QList<QVariant>& row(qint64 row) const;
    void readRow(qint64 row) const;
    void openBlobs(bool hasBlobs);
    void write(const QList<QVariant>& values, qint64 row);

    QString m_path;
    bool m_writable;
    ParadoxHeader m_header;
    std::unique_ptr<ParadoxDocument> m_doc;
    std::unique_ptr<ParadoxBlobFile> m_blobs; ///< null without a readable .mb file
    QList<int> m_offsets;                     ///< where each field starts in the record
    CodePage m_page = CodePage::Cp1250;
    QList<FieldDef> m_fields;
    qint64 m_records = 0;
    mutable QStringList m_problems;
    mutable qint64 m_cachedRow = -1;
    mutable QList<QVariant> m_cached;
};
