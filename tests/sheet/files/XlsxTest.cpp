// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/SheetFileError.h"
#include "sheet/files/SheetFiles.h"
#include "sheet/files/xlsx/XlsxReader.h"
#include "sheet/files/xlsx/XlsxWriter.h"
#include "sheet/model/Workbook.h"
#include "tests/sheet/files/SampleBook.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Saves the sample book as xlsx and reads it back, then checks that loading goes by a file's
// content and not by its name. Both tests work on real files in fresh folders. The second also
// covers what must be refused: foreign content, a missing file and an unknown type number.
TEST(XlsxRoundTrip, ReadsBackWhatItWrites) {
    const auto book = makeSampleBook();
    const QString path =
        TestEnvironment::freshDir(QStringLiteral("xlsx")) + QStringLiteral("/s.xlsx");
    XlsxWriter::save(*book, path);
    const auto back = XlsxReader::fromFile(path);
    expectSampleContent(*back);
    // A copy, so that one setting can be adjusted while all the others still have to match.
    PrintSettings expected = book->sheet(1).print();
    expected.noColor = false; // the writer library has no black-and-white setting
    EXPECT_EQ(back->sheet(1).print(), expected);
    EXPECT_EQ(back->defaultRowHeight(), 300);
    EXPECT_EQ(back->defaultFont(), book->defaultFont());
}

TEST(XlsxRoundTrip, LoadChoosesTheFormatByContent) {
    const auto book = makeSampleBook();
    const QString dir = TestEnvironment::freshDir(QStringLiteral("by-content"));
    // Names that lie about the content.
    SheetFiles::save(*book, dir + QStringLiteral("/a.xlsx"), 4);
    // The number passed to save decides the format, whatever the extension says, and load hands
    // the same number back through its second argument.
    SheetFiles::save(*book, dir + QStringLiteral("/b.xls"), 13);
    int type = 0;
    EXPECT_EQ(SheetFiles::load(dir + QStringLiteral("/a.xlsx"), type)->sheet(1).text(3, 3),
              QStringLiteral("Částka"));
    EXPECT_EQ(type, 4);
    EXPECT_EQ(SheetFiles::load(dir + QStringLiteral("/b.xls"), type)->sheet(2).formulaText(1, 2),
              QStringLiteral("List1!C8*2"));
    EXPECT_EQ(type, 13);

    // Plain text under an xls name: the extension must not get it accepted.
    QFile text(dir + QStringLiteral("/c.xls"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Attachment not found!");
    text.close();
    EXPECT_THROW(SheetFiles::load(text.fileName(), type), SheetFileError);
    EXPECT_THROW(SheetFiles::load(dir + QStringLiteral("/chybi.xlsx"), type), SheetFileError);
    EXPECT_THROW(SheetFiles::save(*book, dir + QStringLiteral("/d.xyz"), 99), SheetFileError);
}

} // namespace
