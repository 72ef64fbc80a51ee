// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TableFile.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class DbfDecoder;
struct DbfLayout;
class MappedFile;
class VisibleRows;

/// The records of a dBASE table in order, a block at a time, rows numbered around the
/// deleted records and tested (PassOptions::test) before they are given. A long file is read
/// with pread into buffers used again for every block: copying from the page cache costs
/// less than mapping each page of the file in, and the pass needs no earlier pass over the
/// deletion marks. A short file is read through the mapping (a join may read it many times).
/// With readAhead, a long file's blocks are read, numbered and tested by a second thread
/// while this one takes the rows of the blocks before.
/// When the deletion marks are known (VisibleRows scanned), the rows follow them; else the
/// pass takes the marks as it finds them and, having read every record, hands them over.
class DbfRowPass final : public TableFile::RowPass {
public:
    DbfRowPass(const MappedFile& file, const DbfLayout& layout, const DbfDecoder& decoder,
               const QList<int>& visible, VisibleRows& rows, TableFile::PassOptions options);
    ~DbfRowPass() override;

    bool next() override;
    TypedValue typedValue(int field, std::string& buffer) const override;
    QVariant value(int field) const override;

    /// The file size from which records are read with pread rather than through the mapping.
    static constexpr qint64 ReadFromBytes = 4 << 20;

private:
    /// Records read together, with the rows among them that are given.
    struct Block {
        struct Given {
            qint64 row;
            quint32 index;   ///< the record's place in the block
            quint32 skipped; ///< rows that failed the test just before it
        };
        std::unique_ptr<char[]> buffer;
        qint64 capacity = 0;
        const char* bytes = nullptr;
        qint64 firstRecord = 0;
        qint64 count = 0;
        std::vector<Given> given;
        qint64 skippedAfter = 0;      ///< rows that failed the test after the last given
        std::vector<quint32> deleted; ///< deleted records found (marks not known before)
    };
    /// How a comparison is tested on a field's bytes.
    struct BoundOnBytes {
        NumberTest::Bound bound;
        int offset = 0;
        int length = 0;
        bool whole = false;   ///< the field's values are whole numbers
        bool onBytes = false; ///< plain number text ('N', 'F' without a NULL flag)
    };

    // The reading side (this thread, or the second one with readAhead).
    /// Reads the next block of records into block and sifts it; false past the last record.
    bool read(Block& block);
    void sift(Block& block);
    bool passes(const char* record);
    void readAhead();

    // The taking side.
    /// Moves to the next block read; false past the last.
    bool takeBlock();
    /// A record read through the mapping as it is now.
    const char* mappedRecord(qint64 record) const;

    const MappedFile& m_file;
    const DbfLayout& m_layout;
    const DbfDecoder& m_decoder;
    const QList<int>& m_visible;
    VisibleRows& m_rows;
    TableFile::PassOptions m_options;
    std::vector<BoundOnBytes> m_bounds;
    qint64 m_records = 0;      ///< the records the pass reads
    qint64 m_stride = 0;       ///< a record's length
    bool m_mapped = false;     ///< records straight from the mapping
    bool m_marksKnown = false; ///< the marks came from VisibleRows

    // Reading state (only the reading side touches it).
    std::vector<quint32> m_knownDeleted;
    size_t m_nextDeleted = 0;
    qint64 m_nextRecord = 0;
    qint64 m_nextRow = 0;
    qint64 m_failedInARow = 0;
    qint64 m_perBlock = 0;
    std::string m_scratch;

    // Taking state.
    Block* m_block = nullptr; ///< the block whose rows are being given
    size_t m_nextGiven = 0;
    const char* m_record = nullptr;
    std::vector<quint32> m_foundDeleted;
    bool m_ended = false;

    // Blocks between the two threads (readAhead only).
    std::vector<std::unique_ptr<Block>> m_blocks;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Block*> m_free;
    std::deque<Block*> m_ready;
    bool m_stop = false;
    bool m_readAll = false;
    std::exception_ptr m_failure;
    std::thread m_reader;
};
