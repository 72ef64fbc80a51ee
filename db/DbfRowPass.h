// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TableFile.h"

#include <memory>
#include <vector>

class DbfDecoder;
struct DbfLayout;
class MappedFile;
class VisibleRows;

/// The records of a dBASE table in order, a block at a time, rows numbered around the
/// deleted records. A long file is read with pread into a buffer used again for every block:
/// copying from the page cache costs less than mapping each page of the file in, and the
/// pass needs no earlier pass over the deletion marks. A short file is read through the
/// mapping (a join may read it many times over).
/// When the deletion marks are known (VisibleRows scanned), the rows follow them; else the
/// pass takes the marks as it finds them and, having read every record, hands them over.
class DbfRowPass final : public TableFile::RowPass {
public:
    DbfRowPass(const MappedFile& file, const DbfLayout& layout, const DbfDecoder& decoder,
               const QList<int>& visible, VisibleRows& rows);
    ~DbfRowPass() override;

    bool next() override;
    TypedValue typedValue(int field, std::string& buffer) const override;
    QVariant value(int field) const override;

    /// The file size from which records are read with pread rather than through the mapping.
    static constexpr qint64 ReadFromBytes = 4 << 20;

private:
    bool isDeleted(qint64 record, const char* bytes);
    /// Brings the next block of records in; false when every record has been read.
    bool fill();

    const MappedFile& m_file;
    const DbfLayout& m_layout;
    const DbfDecoder& m_decoder;
    const QList<int>& m_visible;
    VisibleRows& m_rows;
    qint64 m_records = 0;           ///< the records the pass reads
    qint64 m_stride = 0;            ///< a record's length
    bool m_mapped = false;          ///< records straight from the mapping
    bool m_marksKnown = false;      ///< m_deleted came from VisibleRows
    std::vector<quint32> m_deleted; ///< the deleted records (known, or found so far)
    size_t m_nextDeleted = 0;       ///< the next known deleted record ahead
    std::unique_ptr<char[]> m_buffer;
    qint64 m_bufferSize = 0;
    qint64 m_perBlock = 0;   ///< records in the next block read
    qint64 m_blockFirst = 0; ///< the first record of the block in hand
    qint64 m_blockCount = 0;
    qint64 m_index = 0; ///< the next record of the block to look at
    const char* m_block = nullptr;
    const char* m_record = nullptr; ///< the row's record
};
