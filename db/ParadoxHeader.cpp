// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/ParadoxHeader.h"

#include "db/TableError.h"

#include <QtEndian>

#include <vector>

namespace {
quint16 u16(QByteArrayView b, int at) {
    return qFromLittleEndian<quint16>(b.data() + at);
}

constexpr int MinimalHeader = 0x58;
/// Paradox 4 and later extend the header; the field table follows it.
int fieldTableAt(int version) {
    return version >= 5 ? 0x78 : 0x58;
}
constexpr int HeaderBlockPrefix = 6; // next, previous, last offset of a data block

/// The bytes a field of a type occupies: 0 for types of any size, -1 for unknown types.
int typeSize(unsigned char type) {
    switch (type) {
    case 0x01: // alpha
    case 0x0C: // memo
    case 0x0D: // blob
    case 0x0E: // formatted memo
    case 0x0F: // OLE
    case 0x10: // graphic
    case 0x18: // bytes
        return 0;
    case 0x02: // date
    case 0x04: // long
    case 0x14: // time
    case 0x16: // autoinc
        return 4;
    case 0x03: // short
        return 2;
    case 0x05: // money
    case 0x06: // number
    case 0x15: // timestamp
        return 8;
    case 0x17: // BCD: the header gives the decimals, the record holds 17 bytes
        return 17;
    case 0x09: // logical
        return 1;
    default:
        return -1;
    }
}
/// pxlib takes the word at 0x25 as the table's key, or, when it holds the mark
/// 0xFF00FF00 that Paradox 4 and later write there, the word at 0x5C. Any key makes it
/// decrypt, which never ends on a damaged file: only a table without one is handed over.
void checkEncryption(QByteArrayView file, int version, const QString& path) {
    constexpr quint32 SecondWordMark = 0xFF00FF00;
    const quint32 first = qFromLittleEndian<quint32>(file.data() + 0x25);
    if (first == SecondWordMark && version < 5) // the second word exists from Paradox 4 on
        throw TableError::damaged(path, QStringLiteral("hlavička má chybné šifrovací slovo"));
    if (first != 0 && first != SecondWordMark && version >= 5)
        throw TableError::damaged(path, QStringLiteral("hlavička má chybné šifrovací slovo"));
    const quint32 key =
        first == SecondWordMark ? qFromLittleEndian<quint32>(file.data() + 0x5C) : first;
    if (key != 0)
        throw TableError::cannotOpen(path, QStringLiteral("tabulka je zašifrována heslem"));
}

/// The data blocks form a chain from the header's first block through each block's next
/// pointer to 0. pxlib walks it without looking back: every block may appear once. Returns
/// the records the blocks of the chain hold.
qint64 checkChain(QByteArrayView file, const ParadoxHeader& h, const QString& path) {
    std::vector<bool> seen(static_cast<size_t>(h.fileBlocks) + 1, false);
    qint64 records = 0;
    int block = u16(file, 0x0E);
    for (int steps = 0; block != 0; ++steps) {
        if (block > h.fileBlocks || seen[static_cast<size_t>(block)] || steps >= h.fileBlocks)
            throw TableError::damaged(
                path, QStringLiteral("řetěz datových bloků se zacyklil v bloku %1").arg(block));
        seen[static_cast<size_t>(block)] = true;
        const QByteArrayView head = file.sliced(h.headerSize + qsizetype(block - 1) * h.blockSize);
        // The offset of the block's last record; -recordSize in an empty block.
        records += qFromLittleEndian<qint16>(head.data() + 4) / h.recordSize + 1;
        block = u16(head, 0);
    }
    return records;
}

} // namespace

bool ParadoxHeader::looksLikeParadox(QByteArrayView head) {
    if (head.size() < MinimalHeader)
        return false;
    const int fileType = static_cast<unsigned char>(head[4]);
    const int blockKb = static_cast<unsigned char>(head[5]);
    const int version = static_cast<unsigned char>(head[0x39]);
    return (fileType == 0 || fileType == 2) && blockKb >= 1 && blockKb <= 32 && version >= 3 &&
           version <= 12 && u16(head, 0) > 0 && u16(head, 2) >= fieldTableAt(version);
}

QString ParadoxHeader::formatName() const {
    if (version <= 3)
        return QStringLiteral("Paradox 3");
    if (version == 4)
        return QStringLiteral("Paradox 3.5");
    if (version <= 9)
        return QStringLiteral("Paradox 4");
    if (version <= 11)
        return QStringLiteral("Paradox 5");
    return QStringLiteral("Paradox 7");
}

ParadoxHeader ParadoxHeader::check(QByteArrayView file, const QString& path) {
    if (!looksLikeParadox(file))
        throw Error(
            QStringLiteral("Soubor %1 není tabulka Paradox.").arg(QFileInfo(path).fileName()));
    ParadoxHeader h;
    h.recordSize = u16(file, 0);
    h.headerSize = u16(file, 2);
    h.fileType = static_cast<unsigned char>(file[4]);
    h.blockSize = static_cast<unsigned char>(file[5]) * 1024;
    h.records = qFromLittleEndian<quint32>(file.data() + 6);
    h.fileBlocks = u16(file, 0x0C);
    h.fields = u16(file, 0x21);
    h.version = static_cast<unsigned char>(file[0x39]);
    checkEncryption(file, h.version, path);
    if (h.headerSize > file.size())
        throw TableError::damaged(path, QStringLiteral("hlavička je delší než soubor"));
    const int fieldTable = fieldTableAt(h.version);
    if (h.fields < 1 || h.fields > 255 || fieldTable + 2 * h.fields > h.headerSize)
        throw TableError::damaged(
            path, QStringLiteral("počet polí %1 neodpovídá hlavičce").arg(h.fields));
    int total = 0;
    for (int i = 0; i < h.fields; ++i) {
        const auto type = static_cast<unsigned char>(file[fieldTable + 2 * i]);
        const int size = static_cast<unsigned char>(file[fieldTable + 2 * i + 1]);
        const int required = typeSize(type);
        if (required < 0 || (type != 0x17 && size == 0) ||
            (required > 0 && type != 0x17 && size != required))
            throw TableError::damaged(path,
                                      QStringLiteral("pole %1 má neznámý typ 0x%2 nebo délku %3")
                                          .arg(i + 1)
                                          .arg(type, 2, 16, QLatin1Char('0'))
                                          .arg(size));
        total += type == 0x17 ? required : size;
    }
    if (total != h.recordSize || h.recordSize > h.blockSize - HeaderBlockPrefix)
        throw TableError::damaged(
            path, QStringLiteral("délka věty %1 neodpovídá polím").arg(h.recordSize));
    const qint64 dataBytes = file.size() - h.headerSize;
    // The last block may be cut short at the end of the file; its header must be there.
    if (h.fileBlocks > 0 &&
        static_cast<qint64>(h.fileBlocks - 1) * h.blockSize + HeaderBlockPrefix > dataBytes)
        throw TableError::damaged(
            path, QStringLiteral("hlavička uvádí %1 bloků, soubor je kratší").arg(h.fileBlocks));
    const qint64 capacity =
        static_cast<qint64>(h.fileBlocks) * ((h.blockSize - HeaderBlockPrefix) / h.recordSize);
    if (h.records > capacity)
        throw TableError::damaged(path,
                                  QStringLiteral("hlavička uvádí %1 vět, v blocích je místo pro %2")
                                      .arg(h.records)
                                      .arg(capacity));
    // The block numbers of the data blocks' chain must stay inside the file.
    for (int at : {0x0E, 0x10})
        if (u16(file, at) > h.fileBlocks)
            throw TableError::damaged(path, QStringLiteral("odkaz na blok mimo soubor"));
    for (int block = 0; block < h.fileBlocks; ++block) {
        const QByteArrayView head = file.sliced(h.headerSize + qsizetype(block) * h.blockSize, 6);
        const int next = u16(head, 0);
        const int last = qFromLittleEndian<qint16>(head.data() + 4);
        if (next > h.fileBlocks || last >= h.blockSize - HeaderBlockPrefix || last < -h.recordSize)
            throw TableError::damaged(path, QStringLiteral("blok %1 je poškozený").arg(block + 1));
    }
    h.chainRecords = checkChain(file, h, path);
    return h;
}
