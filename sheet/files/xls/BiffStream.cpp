// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/BiffStream.h"

#include "sheet/files/xls/BiffIds.h"

#include <algorithm>

// Builds the record stream in memory. Both ways of adding data end here, where the 4-byte header
// is written low byte first and a stream with a drain is emptied once DrainAt is reached.
void BiffStream::singleRecord(uint16_t id, const char* data, int size) {
    const qsizetype at = m_bytes.size();
    // At least doubling the capacity keeps many small records from each causing a reallocation.
    if (at + 4 + size > m_bytes.capacity())
        m_bytes.reserve(std::max<qsizetype>(2 * m_bytes.capacity(), at + 4 + size));
    m_bytes.resize(at + 4 + size);
    char* p = m_bytes.data() + at;
    const auto length = uint16_t(size);
    p[0] = char(id & 0xFF);
    p[1] = char(id >> 8);
    p[2] = char(length & 0xFF);
    p[3] = char(length >> 8);
    if (size > 0)
        std::memcpy(p + 4, data, size_t(size));
    if (m_drain && m_bytes.size() >= DrainAt)
        flush();
}

void BiffStream::record(uint16_t id, const QByteArray& data) {
    qsizetype done = 0;
    // Runs at least once, so empty data still writes a bare header. 10000 bytes become 8224 under
    // id and 1776 under Continue.
    do {
        const qsizetype part = std::min<qsizetype>(MaxRecordData, data.size() - done);
        singleRecord(done == 0 ? id : biff::Continue, data.constData() + done, int(part));
        done += part;
    } while (done < data.size());
}

void BiffStream::flush() {
    if (!m_drain || m_bytes.isEmpty())
        return;
    m_drain(m_bytes);
    m_drained += m_bytes.size();
    m_bytes.resize(0);
}
