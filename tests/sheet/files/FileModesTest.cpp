// SPDX-License-Identifier: GPL-3.0-or-later
// Every sheet file type is written with the usual mode, whatever the writer's road.
#include "sheet/files/SheetFiles.h"
#include "sheet/files/text/TextExport.h"
#include "sheet/model/Workbook.h"
#include "tests/sheet/files/SampleBook.h"
#include "tests/testsupport/FileModeCheck.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(SheetFileModes, NewFilesFollowTheUmaskReplacedOnesKeepTheirMode) {
    const auto book = makeSampleBook();
    const QDir dir(TestEnvironment::freshDir(QStringLiteral("modes")));
    for (const auto& [name, type] : {std::pair{"report.xls", 4}, std::pair{"report.xlsx", 13},
                                     std::pair{"shown.txt", 3}, std::pair{"values.txt", 6}})
        expectUsualFileModes(
            dir.filePath(QLatin1String(name)),
            [&, type = type](const QString& path) { SheetFiles::save(*book, path, type); });
    expectUsualFileModes(dir.filePath(QStringLiteral("report.txt")),
                         [&](const QString& path) { TextExport::ZapisText(*book, path, false); });
    expectUsualFileModes(dir.filePath(QStringLiteral("Kov_Tisk.txt")),
                         [&](const QString& path) { TextExport::ZapisText(*book, path, true); });
}

} // namespace
