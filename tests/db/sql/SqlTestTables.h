// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/DbfTable.h"
#include "db/ParadoxTable.h"
#include "db/TableFile.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

/// Small tables made for the SQL tests.
namespace SqlTest {

// Builds small dBASE and Paradox files on disk and hands back their paths, so that a test can open
// them through an engine or read their bytes. Field definitions made here go to makeDbf or
// makeParadox, which create the file, open it again and append the rows. makeCustomers is a ready
// table on top of makeDbf.
inline FieldDef field(const char* name, FieldType type, int size, int decimals = 0) {
    FieldDef def;
    def.name = QString::fromUtf8(name);
    def.type = type;
    def.size = size;
    def.decimals = decimals;
    // Integer and Float both end as 'N', as does any type not named here.
    def.nativeType = type == FieldType::String    ? 'C'
                     : type == FieldType::Date    ? 'D'
                     : type == FieldType::Boolean ? 'L'
                     : type == FieldType::Memo    ? 'M'
                                                  : 'N';
    return def;
}

/// Writes a dBASE table with the given rows into dir; returns its path.
inline QString makeDbf(const QString& dir, const QString& fileName, const QList<FieldDef>& fields,
                       const QList<QList<QVariant>>& rows) {
    const QString path = QDir(dir).filePath(fileName);
    // Code page 1250 stores each Czech letter in one byte, so "Hruška" takes 6 of the 20 bytes of
    // JMENO.
    DbfTable::create(path, fields, CodePage::Cp1250);
    const auto table = openTableFile(path, true);
    // The values of a row must stand in the order of fields.
    for (const auto& row : rows)
        table->appendRecord(row);
    return path;
}

/// Writes a Paradox table with the given rows into dir; returns its path.
inline QString makeParadox(const QString& dir, const QString& fileName,
                           const QList<FieldDef>& fields, const QList<QList<QVariant>>& rows) {
    const QString path = QDir(dir).filePath(fileName);
    ParadoxTable::create(path, fields, CodePage::Cp1250);
    const auto table = openTableFile(path, true);
    for (const auto& row : rows)
        table->appendRecord(row);
    return path;
}

/// Customers: ID N(5), JMENO C(20), MESTO C(15), KREDIT N(10,2).
inline QString makeCustomers(const QString& dir,
                             const QString& fileName = QStringLiteral("ZAK.DBF")) {
    // The last row has no KREDIT, which gives tests a null to work with. The names also tell Czech
    // order from plain order: Hruška comes before Chalupa.
    return makeDbf(dir, fileName,
                   {field("ID", FieldType::Integer, 5), field("JMENO", FieldType::String, 20),
                    field("MESTO", FieldType::String, 15),
                    field("KREDIT", FieldType::Float, 10, 2)},
                   {{qint64(1), QStringLiteral("Novák"), QStringLiteral("Brno"), 100.5},
                    {qint64(2), QStringLiteral("Čermák"), QStringLiteral("Praha"), 20.0},
                    {qint64(3), QStringLiteral("Chalupa"), QStringLiteral("Brno"), 7.25},
                    {qint64(4), QStringLiteral("Hruška"), QStringLiteral("Praha"), QVariant()}});
}

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace SqlTest
