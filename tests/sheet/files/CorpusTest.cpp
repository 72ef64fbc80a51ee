// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/SheetFileError.h"
#include "sheet/files/SheetFiles.h"
#include "sheet/model/Workbook.h"
#include "tests/testsupport/TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using TestFiles::data;

// Every spreadsheet of the corpus either reads or fails with a message naming the file:
// none crashes or hangs.
TEST(SpreadsheetCorpus, EveryFileReadsOrFailsCleanly) {
    SKIP_WITHOUT_CORPUS();
    for (const QString& folder : {QStringLiteral("xls"), QStringLiteral("xlsx")}) {
        const QDir dir(TestFiles::corpus() + QLatin1Char('/') + folder);
        const QStringList files = dir.entryList(QDir::Files);
        EXPECT_GT(files.size(), 10) << folder.toStdString();
        for (const QString& name : files) {
            SCOPED_TRACE(name.toStdString());
            int type = 0;
            try {
                const auto book = SheetFiles::load(dir.filePath(name), type);
                EXPECT_GE(book->sheetCount(), 1);
            } catch (const SheetFileError& e) {
                EXPECT_TRUE(e.message().contains(name)) << e.message().toStdString();
            }
        }
    }
}

TEST(SpreadsheetCorpus, KnownContent) {
    int type = 0;
    const auto czech = SheetFiles::load(data(QStringLiteral("xls/27394.xls")), type);
    EXPECT_EQ(type, 4);
    ASSERT_EQ(czech->sheetCount(), 2);
    EXPECT_EQ(czech->sheet(1).name(), QStringLiteral("šž"));
    EXPECT_EQ(czech->sheet(2).name(), QStringLiteral("šžčňř"));

    const auto products = SheetFiles::load(data(QStringLiteral("xls/48026.xls")), type);
    EXPECT_EQ(products->sheet(1).name(), QStringLiteral("vyrobky_20040908"));
    EXPECT_GT(products->sheet(1).lastRow(), 10);

    const auto hidden = SheetFiles::load(data(QStringLiteral("xls/CollapsedHide.xls")), type);
    EXPECT_TRUE(hidden->sheet(1).columnHidden(1));
    EXPECT_TRUE(hidden->sheet(1).rowHidden(4));
    const auto hiddenX = SheetFiles::load(data(QStringLiteral("xlsx/CollapsedHide.xlsx")), type);
    EXPECT_EQ(type, 13);
    EXPECT_TRUE(hiddenX->sheet(1).columnHidden(1));
    EXPECT_TRUE(hiddenX->sheet(1).rowHidden(4));

    // Hidden and very hidden sheets stay hidden.
    const auto visibility = SheetFiles::load(data(QStringLiteral("xls/visibility.xls")), type);
    ASSERT_EQ(visibility->sheetCount(), 4);
    EXPECT_FALSE(visibility->sheet(1).isHidden());
    EXPECT_TRUE(visibility->sheet(2).isHidden());
    EXPECT_FALSE(visibility->sheet(3).isHidden());
    EXPECT_TRUE(visibility->sheet(4).isHidden());

    const auto setup = SheetFiles::load(data(QStringLiteral("xls/PageSetup.xls")), type);
    EXPECT_EQ(setup->sheet(1).print().scale, 75);
    EXPECT_TRUE(setup->sheet(1).print().hCenter);
    EXPECT_TRUE(setup->sheet(2).print().landscape);
    EXPECT_TRUE(setup->sheet(2).print().vCenter);

    const auto inline_ = SheetFiles::load(data(QStringLiteral("xlsx/59746_NoRowNums.xlsx")), type);
    EXPECT_GT(inline_->sheet(1).lastRow(), 10);
    EXPECT_FALSE(inline_->sheet(1).text(1, 1).isEmpty());
}

// Excel 5/95 workbooks: byte strings in the workbook's code page, no shared strings,
// formulas by their cached results.
TEST(SpreadsheetCorpus, Excel95Workbooks) {
    int type = 0;
    const auto french = SheetFiles::load(data(QStringLiteral("xls/testEXCEL_95.xls")), type);
    ASSERT_EQ(french->sheetCount(), 3);
    EXPECT_EQ(french->sheet(1).name(), QStringLiteral("Feuil1"));
    EXPECT_EQ(french->sheet(3).name(), QStringLiteral("Feuil3"));
    EXPECT_EQ(french->sheet(1).text(1, 1),
              QStringLiteral("Sample Excel Worksheet - Numbers and their Squares"));
    EXPECT_EQ(french->sheet(1).value(7, 3).number, 4.0); // a formula's cached result

    // Mac Central European: the sheet name's first byte 0x80 is "Ä", the header is Polish.
    const auto polish =
        SheetFiles::load(data(QStringLiteral("xls/maccentraleurope.biff5.xls")), type);
    ASSERT_EQ(polish->sheetCount(), 1);
    EXPECT_EQ(polish->sheet(1).name(), QStringLiteral("Ärkusz1"));
    bool found = false;
    for (int col = 1; col <= polish->sheet(1).lastCol(); ++col)
        found = found || polish->sheet(1).text(1, col) == QStringLiteral("Ładowność");
    EXPECT_TRUE(found);

    const auto mac = SheetFiles::load(data(QStringLiteral("xls/as3xls_BIFF5.xls")), type);
    ASSERT_EQ(mac->sheetCount(), 3);
    EXPECT_EQ(mac->sheet(1).name(), QStringLiteral("Sheet1"));
    EXPECT_EQ(mac->sheet(1).text(4, 2), QStringLiteral("you doing"));
    EXPECT_EQ(mac->sheet(1).formattedText(4, 3), QStringLiteral("Saturday"));
}

// The large workbooks of the corpus, too big to keep with the tests.
TEST(SpreadsheetCorpus, LargeCorpusWorkbooks) {
    SKIP_WITHOUT_CORPUS();
    const auto corpus = [](const char* name) {
        return TestFiles::corpus() + QLatin1Char('/') + QLatin1String(name);
    };
    int type = 0;
    // Saved for two versions: the Excel 97 stream is the one read.
    EXPECT_EQ(SheetFiles::load(corpus("xls/formats.xls"), type)->sheetCount(), 8);

    const auto big = SheetFiles::load(corpus("xls/Test10x10000.xls"), type);
    EXPECT_EQ(big->sheet(1).lastRow(), 10000);
    EXPECT_EQ(big->sheet(1).lastCol(), 10);

    const auto rud = SheetFiles::load(corpus("xlsx/projekce_RUD_2026.xlsx"), type);
    EXPECT_EQ(rud->sheet(1).name(), QStringLiteral("obce"));
    EXPECT_EQ(rud->sheet(2).name(), QStringLiteral("kraje"));
}

TEST(SpreadsheetCorpus, RefusalsSayWhy) {
    const std::map<QString, QString> cases{
        {QStringLiteral("xls/password.xls"), QStringLiteral("zašifrovaný")},
        {QStringLiteral("xls/xor-encryption-abc.xls"), QStringLiteral("zašifrovaný")},
        {QStringLiteral("xlsx/standard_AES128_SHA1_ECB_pwd_password.xlsx"),
         QStringLiteral("zašifrovaný")},
        {QStringLiteral("xls/too_small.xls"), QStringLiteral("není to sešit")},
        {QStringLiteral("xls/testEXCEL_4.xls"), QStringLiteral("starší formát")},
        {QStringLiteral("xls/oleloop.xls"), QStringLiteral("poškozený")},
    };
    for (const auto& [file, why] : cases) {
        int type = 0;
        try {
            SheetFiles::load(data(file), type);
            ADD_FAILURE() << file.toStdString() << " was read";
        } catch (const SheetFileError& e) {
            EXPECT_TRUE(e.message().contains(why)) << e.message().toStdString();
        }
    }
}

} // namespace
