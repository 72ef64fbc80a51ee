// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/ByteWriter.h"

#include <cstring>

// Appends fields to one growing buffer, low byte first whatever the host's byte order. Wider
// values are split into 16-bit halves that all pass through here, so 0x1234 is stored as 34 12.
void ByteWriter::u16(uint16_t v) {
    m_bytes.append(char(v & 0xFF));
    m_bytes.append(char(v >> 8));
}

void ByteWriter::u32(uint32_t v) {
    u16(uint16_t(v & 0xFFFF));
    u16(uint16_t(v >> 16));
}

void ByteWriter::f64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u32(uint32_t(bits & 0xFFFFFFFFu));
    u32(uint32_t(bits >> 32));
}

bool ByteWriter::isCompressible(QStringView text) {
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

void ByteWriter::stringBody(const QString& text) {
    if (isCompressible(text)) {
        u8(0);
        for (QChar c : text)
            m_bytes.append(char(c.unicode()));
    } else {
        u8(1);
        for (QChar c : text)
            u16(c.unicode());
    }
}

void ByteWriter::unicodeString(const QString& text) {
    u16(uint16_t(text.size()));
    stringBody(text);
}

void ByteWriter::shortUnicodeString(const QString& text) {
    // The length is cut to 8 bits while stringBody() writes every character, so callers must pass
    // at most 255 characters.
    u8(uint8_t(text.size()));
    stringBody(text);
}
