// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <cstdint>

/// The BIFF8 record stream of a workbook being written: each record is a 16-bit id, a 16-bit
/// length and at most 8224 bytes of data; longer data goes on in CONTINUE records.
class BiffStream {
public:
    static constexpr int MaxRecordData = 8224;

    /// Appends a record, splitting data longer than MaxRecordData into CONTINUE records.
    void record(uint16_t id, const QByteArray& data);
    /// Appends one record whose data must already fit (callers that split on their own).
    void singleRecord(uint16_t id, const QByteArray& data);
    /// Stream offset of the next record.
    int position() const { return int(m_bytes.size()); }

    const QByteArray& data() const { return m_bytes; }
    void reserve(qsizetype bytes) { m_bytes.reserve(bytes); }
    /// Empties the stream, keeping its memory for the next one.
    void clear() { m_bytes.resize(0); }

private:
    QByteArray m_bytes;
};
