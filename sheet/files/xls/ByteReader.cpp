// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/ByteReader.h"

#include "sheet/files/SheetFileError.h"

#include <cstring>

// Reads little-endian values and strings from a record's data, held as one chunk per record so
// that CONTINUE borders stay known. Numbers and raw bytes run across a border unnoticed, while
// string characters meet a new flags byte there. All reads share the position m_chunk and m_pos,
// and reading past the last chunk throws SheetFileError.
ByteReader::ByteReader(QByteArray data) {
    m_chunks.push_back(std::move(data));
}

ByteReader::ByteReader(std::vector<QByteArray> chunks) : m_chunks(std::move(chunks)) {
    // One empty chunk keeps m_chunks[m_chunk] valid; the first read then throws.
    if (m_chunks.empty())
        m_chunks.emplace_back();
}

qsizetype ByteReader::remaining() const {
    qsizetype left = m_chunks[m_chunk].size() - m_pos;
    for (size_t i = m_chunk + 1; i < m_chunks.size(); ++i)
        left += m_chunks[i].size();
    return left;
}

void ByteReader::need(qsizetype count) const {
    if (count < 0 || remaining() < count)
        throw SheetFileError(QStringLiteral("záznam je kratší, než udává jeho obsah"));
}

void ByteReader::nextChunkIfDone() {
    // A loop, so that empty chunks are passed over too; it stays in the last chunk even when that
    // one is used up.
    while (m_pos >= m_chunks[m_chunk].size() && m_chunk + 1 < m_chunks.size()) {
        ++m_chunk;
        m_pos = 0;
    }
}

uint8_t ByteReader::u8() {
    need(1);
    nextChunkIfDone();
    return uint8_t(m_chunks[m_chunk][m_pos++]);
}

uint16_t ByteReader::u16() {
    // The low byte is read in a statement of its own because C++ does not fix the order in which
    // the operands of | are evaluated.
    const uint16_t low = u8();
    return uint16_t(low | (u8() << 8));
}

uint32_t ByteReader::u32() {
    const uint32_t low = u16();
    return low | (uint32_t(u16()) << 16);
}

double ByteReader::f64() {
    const uint64_t low = u32();
    const uint64_t bits = low | (uint64_t(u32()) << 32);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void ByteReader::skip(qsizetype count) {
    need(count);
    while (count > 0) {
        nextChunkIfDone();
        const qsizetype take = std::min(count, m_chunks[m_chunk].size() - m_pos);
        m_pos += take;
        count -= take;
    }
}

QString ByteReader::readChars(int length, bool wide) {
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        // nextChunkIfDone would not do here, as the new chunk's flags byte would be taken for a
        // character. In the last chunk nothing remains, so need(1) throws before m_chunk can pass
        // the end.
        if (m_pos >= m_chunks[m_chunk].size()) {
            // The characters go on in the next CONTINUE record, under a flags byte of their own.
            if (m_chunk + 1 >= m_chunks.size())
                need(1);
            ++m_chunk;
            m_pos = 0;
            // The width may change in mid-string: a string of 5 can have 2 two-byte characters in
            // one record and 3 one-byte characters in the next.
            wide = (u8() & 0x01) != 0;
            continue;
        }
        if (wide) {
            // A two-byte character must lie whole within one chunk; an odd byte left at the end is
            // an error.
            if (m_chunks[m_chunk].size() - m_pos < 2)
                throw SheetFileError(QStringLiteral("znak řetězce je rozdělen mezi záznamy"));
            const auto* p = reinterpret_cast<const uint8_t*>(m_chunks[m_chunk].constData()) + m_pos;
            text.append(QChar(char16_t(p[0] | (p[1] << 8))));
            m_pos += 2;
        } else {
            text.append(QChar(char16_t(uint8_t(m_chunks[m_chunk][m_pos]))));
            ++m_pos;
        }
    }
    return text;
}

QString ByteReader::stringBody(int length) {
    const uint8_t flags = u8();
    uint16_t runs = 0;
    uint32_t phonetic = 0;
    // Both counts stand before the characters, but the data they measure comes after them, so they
    // are kept until the text is read.
    if (flags & 0x08)
        runs = u16();
    if (flags & 0x04)
        phonetic = u32();
    QString text = readChars(length, (flags & 0x01) != 0);
    // Formatting runs take 4 bytes each and the phonetic part is counted in bytes. Both are passed
    // over to leave the reader at the next string; counts larger than the data throw.
    skip(qsizetype(runs) * 4);
    skip(qsizetype(phonetic));
    return text;
}

QString ByteReader::unicodeString() {
    const int length = u16();
    return stringBody(length);
}

QString ByteReader::shortUnicodeString() {
    const int length = u8();
    return stringBody(length);
}

QString ByteReader::latin1(int length) {
    return readChars(length, false);
}

QByteArray ByteReader::bytes(qsizetype length) {
    // Checked before reserving, so a damaged length throws instead of claiming memory, and the
    // loop below is sure to find its bytes.
    need(length);
    QByteArray out;
    out.reserve(length);
    while (out.size() < length) {
        nextChunkIfDone();
        const qsizetype take = std::min(length - out.size(), m_chunks[m_chunk].size() - m_pos);
        out.append(m_chunks[m_chunk].constData() + m_pos, take);
        m_pos += take;
    }
    return out;
}
