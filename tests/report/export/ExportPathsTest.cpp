// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/export/ExportPaths.h"

#include "support/IniFile.h"
#include "support/Paths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Checks the two functions that decide where an export goes: one completes the name chosen for a
// text file, the other builds the path of the temporary Excel file. In the first, a full stop
// anywhere in the last part of the path prevents the suffix, even the one in "č. 1", while full
// stops in directories do not count.
TEST(textFileName, TxtOnlyWhenTheFileNameHasNoFullStop) {
    const std::pair<const char*, const char*> cases[] = {
        {"/d/report", "/d/report.txt"},
        {"/d/report.old", "/d/report.old"},
        {"/home/jan.novak/report", "/home/jan.novak/report.txt"},
        {"/home/jan.novak/report.v2", "/home/jan.novak/report.v2"},
        {"/d/.profile", "/d/.profile"},
        {"report", "report.txt"},
        {"/d/sestava č. 1", "/d/sestava č. 1"},
    };
    for (const auto& [chosen, expected] : cases)
        EXPECT_EQ(textFileName(QString::fromUtf8(chosen)), QString::fromUtf8(expected)) << chosen;
}

// An empty alias is treated like a missing one, and a trailing slash must not be doubled.
TEST(excelFilePath, TempAliasOrTheUsersTemporaryDirectory) {
    const QString aliases = Paths::iniPath(QStringLiteral("Aliasy.ini"));
    const QString temp = Paths::tempDir() + QStringLiteral("/TmpExcel.xls");
    const std::pair<const char*, QString> cases[] = {
        {nullptr, temp},
        {"", temp},
        {"/srv/docasne", QStringLiteral("/srv/docasne/TmpExcel.xls")},
        {"/srv/docasne/", QStringLiteral("/srv/docasne/TmpExcel.xls")},
    };
    for (const auto& [stored, expected] : cases) {
        // Each case starts without the file; otherwise the alias of the previous case would still
        // apply.
        QFile::remove(aliases);
        if (stored)
            IniFile(aliases).writeString(QStringLiteral("Aliasy"), QStringLiteral("TEMP"),
                                         QString::fromUtf8(stored));
        EXPECT_EQ(excelFilePath(), expected) << (stored ? stored : "(no alias)");
    }
    QFile::remove(aliases);
}

} // namespace
