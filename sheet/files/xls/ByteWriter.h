// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>

/// Little-endian building of record payloads.
class ByteWriter {
public:
    void u8(uint8_t v) { m_bytes.append(char(v)); }
    void u16(uint16_t v);
    void u32(uint32_t v);
    void f64(double v);
    void bytes(const QByteArray& b) { m_bytes.append(b); }
    void zeros(int count) { m_bytes.append(count, '\0'); }
    /// A string with a 16-bit length, a flags byte and 8-bit or UTF-16 characters.
    void unicodeString(const QString& text);
    /// The same with an 8-bit length (sheet and font names).
    void shortUnicodeString(const QString& text);
    /// The flags byte and the characters of a string, without its length.
    void stringBody(const QString& text);

    const QByteArray& data() const { return m_bytes; }
    /// Empties the payload, keeping its memory for the next one.
    void reset() { m_bytes.resize(0); }
    int size() const { return int(m_bytes.size()); }

    /// True when every character fits the 8-bit (Latin-1) form.
    static bool isCompressible(QStringView text);

private:
    QByteArray m_bytes;
};
