// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

/// Checked little-endian reading of one record's data, or of a record and its CONTINUE
/// records as a chain of chunks. Reading past the end throws SheetFileError.
class ByteReader {
public:
    explicit ByteReader(QByteArray data);
    explicit ByteReader(std::vector<QByteArray> chunks);

    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    double f64();
    void skip(qsizetype count);
    /// Bytes left in the whole chain.
    qsizetype remaining() const;
    bool atEnd() const { return remaining() == 0; }

    /// A string with a 16-bit length and a flags byte (rich-text runs and phonetic data
    /// are skipped); characters that run on into the next chunk carry a new flags byte.
    QString unicodeString();
    /// The same with an 8-bit length.
    QString shortUnicodeString();
    /// The flags byte and `length` characters.
    QString stringBody(int length);
    /// `length` single-byte characters (older formats), read as Latin-1.
    QString latin1(int length);
    /// The next `length` bytes as they are.
    QByteArray bytes(qsizetype length);

private:
    void need(qsizetype count) const;
    void nextChunkIfDone();
    QString readChars(int length, bool wide);

    std::vector<QByteArray> m_chunks;
    size_t m_chunk = 0;
    qsizetype m_pos = 0;
};
