// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/BiffRecordReader.h"

#include "sheet/files/SheetFileError.h"
#include "sheet/files/xls/BiffIds.h"

namespace {
// Steps through a BIFF stream by 4-byte headers, low byte first. m_next points at the header to be
// read, while the offset, id and length describe the current record, so next() must succeed before
// data() is used.
uint16_t u16At(const QByteArray& bytes, qsizetype at) {
    return uint16_t(uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8));
}
} // namespace

bool BiffRecordReader::next() {
    // One to three leftover bytes count as the end, not as damage.
    if (m_next + 4 > m_stream.size())
        return false;
    m_offset = int(m_next);
    m_id = u16At(m_stream, m_next);
    m_length = u16At(m_stream, m_next + 2);
    if (m_next + 4 + m_length > m_stream.size())
        throw SheetFileError(QStringLiteral("záznam přesahuje konec souboru"));
    m_next += 4 + m_length;
    return true;
}

QByteArray BiffRecordReader::data() const {
    return m_stream.mid(m_offset + 4, m_length);
}

std::vector<QByteArray> BiffRecordReader::dataWithContinues() {
    std::vector<QByteArray> chunks{data()};
    while (nextId() == biff::Continue) {
        next();
        chunks.push_back(data());
    }
    return chunks;
}

bool BiffRecordReader::seek(qsizetype offset) {
    if (offset < 0 || offset + 4 > m_stream.size())
        return false;
    m_next = offset;
    // The current record stays as it was until next() is called.
    return true;
}

uint16_t BiffRecordReader::nextId() const {
    if (m_next + 4 > m_stream.size())
        return 0;
    return u16At(m_stream, m_next);
}
