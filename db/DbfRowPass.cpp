// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/DbfRowPass.h"

#include "db/DbfDecoder.h"
#include "db/DbfLayout.h"
#include "db/MappedFile.h"
#include "db/TableError.h"
#include "db/VisibleRows.h"

#include <algorithm>

namespace {
/// The first block is small (a LIMIT may want a few rows), each next one twice as long, up
/// to a size that stays in the processor's cache.
constexpr qint64 FirstBlockBytes = 16 << 10;
constexpr qint64 BlockBytes = 256 << 10;
} // namespace

DbfRowPass::DbfRowPass(const MappedFile& file, const DbfLayout& layout, const DbfDecoder& decoder,
                       const QList<int>& visible, VisibleRows& rows)
    : m_file(file), m_layout(layout), m_decoder(decoder), m_visible(visible), m_rows(rows),
      m_records(rows.records()), m_stride(layout.recordLength) {
    const qint64 mappedRecords =
        m_stride > 0 ? std::max<qint64>(file.size() - layout.headerLength, 0) / m_stride : 0;
    m_mapped = file.size() < ReadFromBytes && m_records <= mappedRecords;
    m_marksKnown = rows.isScanned();
    if (m_marksKnown)
        m_deleted = rows.deleted();
    m_perBlock = std::max<qint64>(FirstBlockBytes / std::max<qint64>(m_stride, 1), 1);
}

DbfRowPass::~DbfRowPass() = default;

bool DbfRowPass::fill() {
    const qint64 first = m_blockFirst + m_blockCount;
    if (first >= m_records || m_stride <= 0)
        return false;
    const qint64 offset = m_layout.recordOffset(first);
    if (m_mapped) {
        m_block = m_file.bytes().data() + offset;
        m_blockCount = m_records - first;
    } else {
        m_blockCount = std::min(m_records - first, m_perBlock);
        const qint64 bytes = m_blockCount * m_stride;
        if (bytes > m_bufferSize) {
            m_buffer = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(bytes));
            m_bufferSize = bytes;
        }
        if (m_file.readInto(offset, m_buffer.get(), bytes) < bytes)
            throw TableError::changedWhileReading(m_file.path());
        m_block = m_buffer.get();
        m_perBlock = std::max(m_perBlock, std::min(m_perBlock * 2, BlockBytes / m_stride));
    }
    m_blockFirst = first;
    m_index = 0;
    return true;
}

bool DbfRowPass::isDeleted(qint64 record, const char* bytes) {
    if (m_marksKnown) {
        if (m_nextDeleted < m_deleted.size() && m_deleted[m_nextDeleted] == record) {
            ++m_nextDeleted;
            return true;
        }
        return false;
    }
    if (*bytes != '*')
        return false;
    m_deleted.push_back(static_cast<quint32>(record));
    return true;
}

bool DbfRowPass::next() {
    for (;;) {
        if (m_index == m_blockCount && !fill()) {
            if (!m_marksKnown)
                m_rows.takeScan(m_records, std::move(m_deleted));
            m_marksKnown = true;
            m_deleted.clear();
            m_record = nullptr;
            return false;
        }
        const char* bytes = m_block + m_index * m_stride;
        const qint64 record = m_blockFirst + m_index++;
        if (!isDeleted(record, bytes)) {
            // A deletion flag of zero is rare in a sound record and is what a read past the
            // end of a file cut short gives through the mapping.
            if (*bytes == '\0' && m_mapped) [[unlikely]]
                m_file.checkNotShrunk();
            m_record = bytes;
            ++m_row;
            return true;
        }
    }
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
