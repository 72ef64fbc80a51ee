// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/BiffStream.h"

#include "sheet/files/xls/BiffIds.h"

#include <algorithm>

void BiffStream::singleRecord(uint16_t id, const QByteArray& data) {
    const auto length = uint16_t(data.size());
    const char header[4] = {char(id & 0xFF), char(id >> 8), char(length & 0xFF), char(length >> 8)};
    m_bytes.append(header, 4);
    m_bytes.append(data);
}

void BiffStream::record(uint16_t id, const QByteArray& data) {
    qsizetype done = 0;
    do {
        const qsizetype part = std::min<qsizetype>(MaxRecordData, data.size() - done);
        singleRecord(done == 0 ? id : biff::Continue, data.mid(done, part));
        done += part;
    } while (done < data.size());
}
