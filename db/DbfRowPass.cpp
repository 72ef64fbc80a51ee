// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/DbfRowPass.h"

#include "db/DbfDecoder.h"
#include "db/DbfLayout.h"
#include "db/MappedFile.h"
#include "db/TableError.h"
#include "db/VisibleRows.h"

#include <algorithm>
#include <cmath>

namespace {
/// The first block is small (a LIMIT may want a few rows), each next one twice as long, up
/// to a size that stays in the processor's cache.
constexpr qint64 FirstBlockBytes = 16 << 10;
constexpr qint64 BlockBytes = 256 << 10;
/// Blocks between the two threads when reading ahead.
constexpr int BlocksAhead = 3;

constexpr long double PowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                       1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                       1e14L, 1e15L, 1e16L, 1e17L, 1e18L};

/// Whether the number in a numeric field's bytes compares true with a bound, decided on the
/// text: 1 or 0, or -1 when the text is not of the plain form ("  -123.45") or the value
/// lies too near the bound for its double to be told apart from it; the decoded value
/// decides then. The value decoded is the double nearest the decimal (or the integer for a
/// whole-number field): rounding keeps it on the same side of any bound farther away than
/// its last bit.
int decideOnBytes(const char* text, int length, bool whole, ComparisonOp op, long double bound) {
    int i = 0;
    while (i < length && text[i] == ' ')
        ++i;
    const bool negative = i < length && text[i] == '-';
    if (negative)
        ++i;
    qint64 mantissa = 0;
    int digits = 0;
    int decimals = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
        mantissa = mantissa * 10 + (text[i] - '0');
    if (i < length && text[i] == '.') {
        if (whole)
            return -1;
        for (++i; i < length && text[i] >= '0' && text[i] <= '9'; ++i, ++digits, ++decimals)
            mantissa = mantissa * 10 + (text[i] - '0');
        if (decimals == 0)
            return -1;
    }
    while (i < length && text[i] == ' ')
        ++i;
    if (i != length || digits == 0 || digits > 18)
        return -1;
    if (negative)
        mantissa = -mantissa;
    if (whole)
        return NumberTest::holds(static_cast<long double>(mantissa), op, bound) ? 1 : 0;
    if (decimals == 0) // the double nearest an integer below 10^18, as the decoder reads it
        return NumberTest::holds(static_cast<long double>(static_cast<double>(mantissa)), op, bound)
                   ? 1
                   : 0;
    const long double value = static_cast<long double>(mantissa) / PowersOfTen[decimals];
    if (std::fabs(value - bound) <= 1e-15L * std::max(std::fabs(value), std::fabs(bound)))
        return -1;
    return NumberTest::holds(value, op, bound) ? 1 : 0;
}
} // namespace

DbfRowPass::DbfRowPass(const MappedFile& file, const DbfLayout& layout, const DbfDecoder& decoder,
                       const QList<int>& visible, VisibleRows& rows, TableFile::PassOptions options)
    : m_file(file), m_layout(layout), m_decoder(decoder), m_visible(visible), m_rows(rows),
      m_options(std::move(options)), m_records(rows.records()), m_stride(layout.recordLength) {
    const qint64 mappedRecords =
        m_stride > 0 ? std::max<qint64>(file.size() - layout.headerLength, 0) / m_stride : 0;
    m_mapped = file.size() < ReadFromBytes && m_records <= mappedRecords;
    m_marksKnown = rows.isScanned();
    if (m_marksKnown)
        m_knownDeleted = rows.deleted();
    m_perBlock = std::max<qint64>(FirstBlockBytes / std::max<qint64>(m_stride, 1), 1);
    for (const NumberTest::Bound& bound : m_options.test.bounds()) {
        BoundOnBytes b;
        b.bound = bound;
        const DbfField& field = layout.fields[visible[bound.field]];
        b.offset = field.offset;
        b.length = field.length;
        b.whole = field.def.type == FieldType::Integer;
        b.onBytes = (field.type == 'N' || field.type == 'F') && field.nullBit < 0 &&
                    (b.whole || field.def.type == FieldType::Float);
        m_bounds.push_back(b);
    }
    const bool ahead = m_options.readAhead && !m_mapped && m_records * m_stride > 2 * BlockBytes;
    for (int i = 0; i < (ahead ? BlocksAhead : 1); ++i)
        m_blocks.push_back(std::make_unique<Block>());
    if (ahead) {
        for (const auto& block : m_blocks)
            m_free.push_back(block.get());
        m_reader = std::thread([this] { readAhead(); });
    }
}

DbfRowPass::~DbfRowPass() {
    if (!m_reader.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_reader.join();
}

bool DbfRowPass::read(Block& block) {
    if (m_nextRecord >= m_records || m_stride <= 0)
        return false;
    const qint64 offset = m_layout.recordOffset(m_nextRecord);
    block.firstRecord = m_nextRecord;
    block.count = std::min(m_records - m_nextRecord, m_perBlock);
    if (m_mapped) {
        // The table may have mapped the file anew since the last block (a subquery's scan
        // takes in other programs' changes): the records are looked up in the mapping now.
        if (offset + block.count * m_stride > m_file.size())
            throw TableError::changedWhileReading(m_file.path());
        block.bytes = m_file.bytes().data() + offset;
    } else {
        const qint64 bytes = block.count * m_stride;
        if (bytes > block.capacity) {
            block.buffer = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(bytes));
            block.capacity = bytes;
        }
        if (m_file.readInto(offset, block.buffer.get(), bytes) < bytes)
            throw TableError::changedWhileReading(m_file.path());
        block.bytes = block.buffer.get();
    }
    m_nextRecord += block.count;
    m_perBlock = std::max(m_perBlock, std::min(m_perBlock * 2, BlockBytes / m_stride));
    sift(block);
    return true;
}

void DbfRowPass::sift(Block& block) {
    block.given.clear();
    block.deleted.clear();
    qint64 failed = 0;
    for (qint64 i = 0; i < block.count; ++i) {
        const qint64 record = block.firstRecord + i;
        const char* bytes = block.bytes + i * m_stride;
        if (m_marksKnown) {
            if (m_nextDeleted < m_knownDeleted.size() && m_knownDeleted[m_nextDeleted] == record) {
                ++m_nextDeleted;
                continue;
            }
        } else if (*bytes == '*') {
            block.deleted.push_back(static_cast<quint32>(record));
            continue;
        }
        // A deletion flag of zero is rare in a sound record and is what a read past the end
        // of a file cut short gives through the mapping.
        if (m_mapped && *bytes == '\0') [[unlikely]]
            m_file.checkNotShrunk();
        const qint64 row = m_nextRow++;
        if (!m_bounds.empty() && m_failedInARow < m_options.mostSkips && !passes(bytes)) {
            ++m_failedInARow;
            ++failed;
            continue;
        }
        m_failedInARow = 0;
        block.given.push_back({row, static_cast<quint32>(i), static_cast<quint32>(failed)});
        failed = 0;
    }
    block.skippedAfter = failed;
    if (m_mapped)
        m_file.checkIntact();
}

bool DbfRowPass::passes(const char* record) {
    for (const BoundOnBytes& b : m_bounds) {
        int holds = b.onBytes ? decideOnBytes(record + b.offset, b.length, b.whole, b.bound.op,
                                              b.bound.value)
                              : -1;
        if (holds < 0)
            holds =
                NumberTest::holds(m_decoder.typedValue(record, m_visible[b.bound.field], m_scratch),
                                  b.bound.op, b.bound.value);
        if (holds == 0)
            return false;
    }
    return true;
}

void DbfRowPass::readAhead() {
    try {
        for (;;) {
            Block* block = nullptr;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_stop || !m_free.empty(); });
                if (m_stop)
                    return;
                block = m_free.back();
                m_free.pop_back();
            }
            const bool more = read(*block);
            {
                const std::lock_guard lock(m_mutex);
                if (more)
                    m_ready.push_back(block);
                else
                    m_free.push_back(block);
                m_readAll = !more;
            }
            m_changed.notify_all();
            if (!more)
                return;
        }
    } catch (...) { // a file cut short, no memory: raised where the rows are taken
        {
            const std::lock_guard lock(m_mutex);
            m_failure = std::current_exception();
            m_readAll = true;
        }
        m_changed.notify_all();
    }
}

bool DbfRowPass::takeBlock() {
    Block* previous = m_block;
    m_block = nullptr;
    if (!m_reader.joinable()) {
        if (!read(*m_blocks.front()))
            return false;
        m_block = m_blocks.front().get();
    } else {
        std::unique_lock lock(m_mutex);
        if (previous) {
            m_free.push_back(previous);
            m_changed.notify_all();
        }
        m_changed.wait(lock, [this] { return !m_ready.empty() || m_readAll; });
        if (m_ready.empty()) {
            if (m_failure)
                std::rethrow_exception(m_failure);
            return false;
        }
        m_block = m_ready.front();
        m_ready.pop_front();
    }
    if (!m_marksKnown)
        m_foundDeleted.insert(m_foundDeleted.end(), m_block->deleted.begin(),
                              m_block->deleted.end());
    m_nextGiven = 0;
    return true;
}

const char* DbfRowPass::mappedRecord(qint64 record) const {
    const qint64 offset = m_layout.recordOffset(record);
    if (offset + m_stride > m_file.size())
        throw TableError::changedWhileReading(m_file.path());
    return m_file.bytes().data() + offset;
}

bool DbfRowPass::next() {
    m_skipped = 0;
    while (!m_ended) {
        if (m_block && m_nextGiven < m_block->given.size()) {
            const Block::Given& given = m_block->given[m_nextGiven++];
            m_skipped += given.skipped;
            m_row = given.row;
            m_record = m_mapped ? mappedRecord(m_block->firstRecord + given.index)
                                : m_block->bytes + static_cast<qint64>(given.index) * m_stride;
            return true;
        }
        if (m_block && m_nextGiven == m_block->given.size()) {
            m_skipped += m_block->skippedAfter;
            ++m_nextGiven; // counted once
        }
        if (!takeBlock()) {
            m_ended = true;
            m_record = nullptr;
            if (!m_marksKnown)
                m_rows.takeScan(m_records, std::move(m_foundDeleted));
        }
    }
    return false;
}

TypedValue DbfRowPass::typedValue(int field, std::string& buffer) const {
    const TypedValue v = m_decoder.typedValue(m_record, m_visible[field], buffer);
    m_file.checkIntact();
    return v;
}

QVariant DbfRowPass::value(int field) const {
    QVariant v = m_decoder.value(m_record, m_visible[field]);
    m_file.checkIntact();
    return v;
}
