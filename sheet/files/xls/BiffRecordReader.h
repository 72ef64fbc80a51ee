// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

/// Walks the records of a BIFF stream. Every header and length is checked against the
/// stream; a record running past the end throws SheetFileError.
class BiffRecordReader {
public:
    explicit BiffRecordReader(const QByteArray& stream) : m_stream(stream) {}

    /// Moves to the next record; false at the end of the stream.
    bool next();
    uint16_t id() const { return m_id; }
    /// The current record's data.
    QByteArray data() const;
    /// The current record's data followed by the data of the CONTINUE records after it,
    /// which are consumed.
    std::vector<QByteArray> dataWithContinues();
    /// The stream offset of the current record's header.
    int offset() const { return m_offset; }
    /// Continues reading at a stream offset (a sheet's BOF); false when it is outside.
    bool seek(qsizetype offset);
    /// Peeks at the id of the record after the current one (0 at the end).
    uint16_t nextId() const;

private:
    const QByteArray& m_stream;
    qsizetype m_next = 0;
    int m_offset = 0;
    uint16_t m_id = 0;
    int m_length = 0;
};
