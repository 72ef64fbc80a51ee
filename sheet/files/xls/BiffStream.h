// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <cstdint>
#include <cstring>
#include <functional>

/// The BIFF8 record stream of a workbook being written: each record is a 16-bit id, a 16-bit
/// length and at most 8224 bytes of data; longer data goes on in CONTINUE records.
/// A stream given a drain hands its bytes on whenever a good many have gathered, so a long
/// part of the stream is never held whole; positions still count from the stream's start.
class BiffStream {
public:
    static constexpr int MaxRecordData = 8224;
    using Drain = std::function<void(const QByteArray&)>;

    BiffStream() = default;
    explicit BiffStream(Drain drain) : m_drain(std::move(drain)) {}

    /// Appends a record, splitting data longer than MaxRecordData into CONTINUE records.
    void record(uint16_t id, const QByteArray& data);
    /// Appends one record whose data must already fit (callers that split on their own).
    void singleRecord(uint16_t id, const QByteArray& data) {
        singleRecord(id, data.constData(), int(data.size()));
    }
    void singleRecord(uint16_t id, const char* data, int size);
    /// Stream offset of the next record.
    qint64 position() const { return m_drained + m_bytes.size(); }

    /// The bytes not drained yet (all of them without a drain).
    const QByteArray& data() const { return m_bytes; }
    /// Empties the stream, keeping its memory for the next one.
    void clear() { m_bytes.resize(0); }
    /// Hands what has gathered to the drain.
    void flush();

private:
    static constexpr qsizetype DrainAt = qsizetype(1) << 20;

    QByteArray m_bytes;
    Drain m_drain;
    qint64 m_drained = 0;
};

/// The data of a short record built in place, without a buffer on the heap (cell and row
/// records, written by the million).
template <int Capacity> class SmallRecord {
public:
    void u8(uint8_t v) { m_bytes[m_size++] = char(v); }
    void u16(uint16_t v) {
        u8(uint8_t(v & 0xFF));
        u8(uint8_t(v >> 8));
    }
    void u32(uint32_t v) {
        u16(uint16_t(v & 0xFFFF));
        u16(uint16_t(v >> 16));
    }
    void f64(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(uint32_t(bits & 0xFFFFFFFFu));
        u32(uint32_t(bits >> 32));
    }
    void write(BiffStream& out, uint16_t id) const { out.singleRecord(id, m_bytes, m_size); }

private:
    char m_bytes[Capacity];
    int m_size = 0;
};
