// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/ParadoxBlobFile.h"

#include "db/TableError.h"

#include <QtEndian>

namespace {
constexpr int PointerSize = 10;
constexpr quint8 SingleBlock = 2;
constexpr quint8 SubAllocatedBlock = 3;
} // namespace

std::optional<QByteArray> ParadoxBlobFile::read(QByteArrayView field) const {
    std::optional<QByteArray> value = readMapped(field);
    m_file.checkNotShrunk();
    return value;
}

std::optional<QByteArray> ParadoxBlobFile::readMapped(QByteArrayView field) const {
    if (field.size() < PointerSize)
        return std::nullopt;
    const QByteArrayView leader = field.first(field.size() - PointerSize);
    const quint32 offset = qFromLittleEndian<quint32>(field.data() + leader.size());
    const quint32 length = qFromLittleEndian<quint32>(field.data() + leader.size() + 4);
    if (length == 0)
        return std::nullopt;
    if (offset == 0) // the whole value fits the leader
        return leader.first(std::min<qsizetype>(length, leader.size())).toByteArray();

    const QByteArrayView file = m_file.bytes();
    const qint64 block = offset & ~0xFFu;
    const int index = static_cast<int>(offset & 0xFF);
    const auto fault = [&](const QString& what) {
        return TableError::damaged(path(),
                                   QStringLiteral("%1 (odkaz 0x%2)").arg(what).arg(offset, 0, 16));
    };
    if (block + 12 > file.size())
        throw fault(QStringLiteral("odkaz na poznámku vede za konec souboru"));
    qint64 start = 0;
    const auto type = static_cast<quint8>(file[block]);
    if (index == 0xFF) {
        if (type != SingleBlock)
            throw fault(QStringLiteral("blok poznámky má nečekaný typ %1").arg(type));
        start = block + 9;
    } else {
        const qint64 entry = block + 12 + qint64(index) * 5;
        if (type != SubAllocatedBlock || index >= 64 || entry + 5 > file.size())
            throw fault(QStringLiteral("blok poznámek má nečekaný typ %1").arg(type));
        start = block + qint64(static_cast<quint8>(file[entry])) * 16;
    }
    if (start >= file.size())
        throw fault(QStringLiteral("odkaz na poznámku vede za konec souboru"));
    return file.sliced(start, std::min<qint64>(length, file.size() - start)).toByteArray();
}
