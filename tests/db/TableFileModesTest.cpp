// SPDX-License-Identifier: GPL-3.0-or-later
// New tables, their memo files and Paradox tables get the usual mode.
#include "db/DbfTable.h"
#include "db/ParadoxTable.h"
#include "tests/testsupport/FileModeCheck.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The memo field is there so that creating the dBASE table makes a .dbt too.
const QList<FieldDef> Fields{{QStringLiteral("NAZEV"), FieldType::String, 10},
                             {QStringLiteral("POZN"), FieldType::Memo}};

TEST(TableFileModes, NewTablesFollowTheUmask) {
    const QDir dir(TestEnvironment::freshDir(QStringLiteral("modes")));
    const QString dbf = dir.filePath(QStringLiteral("kniha.dbf"));
    const QString dbt = dir.filePath(QStringLiteral("kniha.dbt"));
    // Ignores the path it is given and makes both files, so it serves the checks of either one.
    // Removing them first means each call creates new files and no mode is left from an earlier
    // call.
    const auto createDbf = [&](const QString&) {
        QFile::remove(dbf);
        QFile::remove(dbt);
        DbfTable::create(dbf, Fields, CodePage::Cp1250);
    };
    expectUsualFileModes(dbf, createDbf, false);
    expectUsualFileModes(dbt, createDbf, false);
    // Only the text field is passed, so this check concerns a single file.
    expectUsualFileModes(
        dir.filePath(QStringLiteral("sklad.db")),
        [](const QString& path) { ParadoxTable::create(path, {Fields[0]}, CodePage::Cp1250); },
        false);
}

} // namespace
