// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/MemoFile.h"

#include "db/RangeLock.h"
#include "db/TableError.h"

#include <QtEndian>

// Reads and appends memos in a block-structured file. The constructor settles the block size,
// which turns block numbers into offsets for both directions. read() copies a memo out of the
// mapping and then checks that the file was not cut meanwhile. append() has block() build the
// padded bytes, writes them at the end, updates the header pointer and maps the file again. The
// layouts in block() and readMapped() must stay in step.
MemoFile::MemoFile(const QString& path, Kind kind, bool dbase4, bool writable)
    : m_file(path, writable), m_kind(kind), m_dbase4(dbase4) {
    const QByteArrayView head = m_file.bytes();
    if (head.size() < 8)
        throw TableError::damaged(path, QStringLiteral("soubor poznámek je kratší než hlavička"));
    if (m_kind == Kind::Fpt) {
        m_blockSize = qFromBigEndian<quint16>(head.data() + 6);
        // A block size of zero would make the divisions in block() and append() divide by zero.
        if (m_blockSize == 0)
            m_blockSize = 64;
    } else if (m_dbase4 && head.size() >= 22) {
        m_blockSize = qFromLittleEndian<quint16>(head.data() + 20);
        if (m_blockSize < 64)
            m_blockSize = 512;
    }
}

std::optional<QByteArray> MemoFile::read(quint64 block) const {
    std::optional<QByteArray> memo = readMapped(block);
    // Checked only after readMapped() has made its own copy, so zeros read past a cut end are
    // never returned as a memo.
    m_file.checkNotShrunk();
    return memo;
}

std::optional<QByteArray> MemoFile::readMapped(quint64 block) const {
    const QByteArrayView file = m_file.bytes();
    // Block 5 with 512-byte blocks starts at byte 2560.
    const quint64 offset = block * static_cast<quint64>(m_blockSize);
    if (offset >= static_cast<quint64>(file.size()))
        return std::nullopt;
    const QByteArrayView rest = file.sliced(static_cast<qsizetype>(offset));
    if (m_kind == Kind::Fpt) {
        if (rest.size() < 8)
            return std::nullopt;
        const quint64 length = qFromBigEndian<quint32>(rest.data() + 4);
        // The stored length is not relied on: with 100 bytes left and a length of 500, 92 are
        // returned.
        return rest.sliced(8, static_cast<qsizetype>(std::min<quint64>(length, rest.size() - 8)))
            .toByteArray();
    }
    if (rest.size() >= 8 && rest.first(4) == QByteArrayView("\xFF\xFF\x08\x00", 4)) {
        // dBASE IV: the length counts the eight bytes of the block header.
        const quint64 length = qFromLittleEndian<quint32>(rest.data() + 4);
        // Without the test a length below 8 would wrap around to a huge unsigned number; it gives
        // an empty memo.
        const quint64 data = length >= 8 ? length - 8 : 0;
        return rest.sliced(8, static_cast<qsizetype>(std::min<quint64>(data, rest.size() - 8)))
            .toByteArray();
    }
    // dBASE III: the text runs to the end-of-file mark.
    const qsizetype end = rest.indexOf('\x1A');
    return rest.first(end < 0 ? rest.size() : end).toByteArray();
}

QByteArray MemoFile::block(QByteArrayView data, bool text) const {
    QByteArray bytes;
    if (m_kind == Kind::Fpt) {
        bytes.resize(8);
        qToBigEndian<quint32>(text ? 1 : 0, bytes.data());
        qToBigEndian<quint32>(static_cast<quint32>(data.size()), bytes.data() + 4);
        bytes.append(data);
    } else if (m_dbase4) {
        // The explicit 8 is needed because the literal contains zero bytes, where a plain string
        // would end.
        bytes = QByteArray("\xFF\xFF\x08\x00\0\0\0\0", 8);
        qToLittleEndian<quint32>(static_cast<quint32>(data.size() + 8), bytes.data() + 4);
        bytes.append(data);
    } else {
        bytes = data.toByteArray() + "\x1A\x1A";
    }
    // Rounds up to whole blocks: 70 bytes in an .fpt with 64-byte blocks make 78 with the header,
    // so 128 are written, 50 of them padding.
    const qsizetype padded = (bytes.size() + m_blockSize - 1) / m_blockSize * m_blockSize;
    bytes.append(QByteArray(padded - bytes.size(), m_kind == Kind::Fpt ? '\0' : ' '));
    return bytes;
}

quint32 MemoFile::append(QByteArrayView data, bool text) {
    // Leaves room for the block header, so the lengths block() stores fit their 32-bit fields.
    if (data.size() > 0x7FFFFFFF - 16)
        throw TableError::cannotWrite(path(), QStringLiteral("poznámka je příliš dlouhá"));
    // Held to the end of the method, so the end of file found below is still the end when the memo
    // is written. The maximum with 1 keeps block 0 for the header; 1300 bytes in 512-byte blocks
    // give block 3.
    const RangeLock lock(m_file.descriptor(), 0, 8, path());
    // New memos go to the file's real end: a next-free pointer before it would overwrite
    // memos, one far past it (seen in the wild) would leave a huge hole.
    const quint64 next = std::max<quint64>(
        (static_cast<quint64>(m_file.currentSize()) + m_blockSize - 1) / m_blockSize, 1);
    const QByteArray bytes = block(data, text);
    const quint64 after = next + static_cast<quint64>(bytes.size()) / m_blockSize;
    if (after > 0xFFFFFFFFull)
        throw TableError::cannotWrite(path(), QStringLiteral("soubor poznámek je plný"));
    // The memo goes in before the pointer, so a failed write here leaves the header as it was.
    m_file.writeAt(static_cast<qint64>(next) * m_blockSize, bytes);
    QByteArray pointer(4, '\0');
    if (m_kind == Kind::Fpt)
        qToBigEndian<quint32>(static_cast<quint32>(after), pointer.data());
    else
        qToLittleEndian<quint32>(static_cast<quint32>(after), pointer.data());
    m_file.writeAt(0, pointer);
    // Without this the mapping would still end before the new block, and read() would find nothing
    // there.
    m_file.remap();
    return static_cast<quint32>(next);
}
