// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet writers against golden files (tests/golden/sample.*): the sample book carries
// every kind of cell, style and setting the writers put into a file.
#include "tests/sheet/files/SampleBook.h"

#include "sheet/F1FileType.h"
#include "sheet/files/SheetFiles.h"
#include "sheet/model/Workbook.h"
#include "tests/testsupport/GoldenFiles.h"
#include "tests/testsupport/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class GoldenSample : public ::testing::Test {
protected:
    QString save(const QString& name, int type) {
        const QString path = m_dir + u'/' + name;
        SheetFiles::save(*makeSampleBook(), path, type);
        return path;
    }

    QString m_dir = TestEnvironment::freshDir(QStringLiteral("golden"));
};

TEST_F(GoldenSample, XlsxPartsAreThoseOfTheGoldenPackage) {
    GoldenFiles::expectXlsx(save(QStringLiteral("sample.xlsx"), F1FileXlsx),
                            QStringLiteral("sample.xlsx"));
}

TEST_F(GoldenSample, XlsRecordsAreThoseOfTheGoldenFile) {
    GoldenFiles::expectXls(save(QStringLiteral("sample.xls"), F1FileExcel97),
                           QStringLiteral("sample.xls"));
}

} // namespace
