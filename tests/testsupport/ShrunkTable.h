// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/DbfTable.h"
#include "support/CodePage.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <unistd.h>

/// A large dBASE table made quickly for the tests of files cut short under a reader, and the
/// cutting itself (as another program would: through the file's name).
namespace ShrunkTable {
/// Makes DIR/zbozi.dbf with records rows: NAZEV "Zboží i", POCET i and, in every hundredth
/// record (and the last), a memo "poznámka i" in zbozi.dbt. Returns the table's path.
inline QString makeDbf(const QString& dir, int records) {
    const QString path = QDir(dir).filePath(QStringLiteral("zbozi.dbf"));
    DbfTable::create(path,
                     {{QStringLiteral("NAZEV"), FieldType::String, 20},
                      {QStringLiteral("POCET"), FieldType::Integer, 10},
                      {QStringLiteral("POZN"), FieldType::Memo}},
                     CodePage::Cp1250);
    DbfLayout layout;
    {
        const DbfTable table(path, false);
        layout = table.layout();
    }
    QByteArray bytes;
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        bytes = file.read(layout.headerLength);
    }
    qToLittleEndian<quint32>(static_cast<quint32>(records), bytes.data() + 4);
    QByteArray memo(512, '\0');
    int nextBlock = 1;
    for (int i = 0; i < records; ++i) {
        QByteArray record(layout.recordLength, ' ');
        const QByteArray name = encodeText(CodePage::Cp1250, QStringLiteral("Zboží %1").arg(i));
        record.replace(layout.fields[0].offset, name.size(), name);
        const QByteArray count = QByteArray::number(i).rightJustified(10, ' ');
        record.replace(layout.fields[1].offset, 10, count);
        if (i % 100 == 99 || i == records - 1) {
            const QByteArray block = QByteArray::number(nextBlock++).rightJustified(10, ' ');
            record.replace(layout.fields[2].offset, 10, block);
            QByteArray text = encodeText(CodePage::Cp1250, QStringLiteral("poznámka %1").arg(i));
            text += "\x1A\x1A";
            memo += text.leftJustified(512, ' ');
        }
        bytes += record;
    }
    bytes += '\x1A';
    qToLittleEndian<quint32>(static_cast<quint32>(nextBlock), memo.data());
    for (const auto& [name, content] :
         {std::pair{path, bytes},
          std::pair{QDir(dir).filePath(QStringLiteral("zbozi.dbt")), memo}}) {
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    return path;
}

/// Cuts a file to size bytes.
inline void cut(const QString& path, qint64 size) {
    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), size), 0);
}

/// Cuts a dBASE table after its first records (the header still counts them all).
inline void cutToRecords(const QString& path, qint64 records) {
    const DbfTable table(path, false);
    cut(path, table.layout().recordOffset(records));
}
} // namespace ShrunkTable
