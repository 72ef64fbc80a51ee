// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/SheetFileError.h"
#include "sheet/files/xls/BiffIds.h"
#include "sheet/files/xls/OleStorage.h"
#include "sheet/files/xls/XlsReader.h"
#include "sheet/files/xls/XlsWriter.h"
#include "sheet/model/Workbook.h"
#include "tests/sheet/files/SampleBook.h"
#include "tests/testsupport/SmallFileSystem.h"
#include "tests/testsupport/TestEnvironment.h"
#include "tests/testsupport/TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Writes workbooks as xls, reads them back and compares values, texts and bytes, in memory and
// through files on disk. The larger tests share one long book whose numbers and texts can be
// recomputed from sheet and row, so no copy of the expected content is kept. Byte-level checks
// take the workbook stream out of its OLE container and follow the offsets stored in it. The
// failure tests make a save or a read go wrong on purpose, then look at the exception and at what
// is left on the disk.
QByteArray readFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TEST(XlsRoundTrip, ReadsBackWhatItWrites) {
    const auto book = makeSampleBook();
    const QByteArray bytes = XlsWriter::toBytes(*book);
    EXPECT_EQ(XlsWriter::toBytes(*book), bytes) << "the same book gives the same bytes";
    const auto back = XlsReader::fromBytes(bytes, QStringLiteral("sestava.xls"));
    // Anything the writer puts out and the reader then drops makes the second file differ, even
    // where no single cell is compared.
    EXPECT_EQ(XlsWriter::toBytes(*back), bytes) << "write, read, write gives the same file";

    expectSampleContent(*back);
    // Compared as a whole, black and white included, which the xlsx round trip has to leave out.
    EXPECT_EQ(back->sheet(1).print(), book->sheet(1).print());
}

// The lengths cycle from 1 to 300 characters before the number is added: row 1 gives "řř1", row
// 300 gives "a300". The row number makes each text different, so the table cannot shrink by
// sharing entries.
TEST(XlsRoundTrip, ManyStringsCrossContinueRecords) {
    Workbook book;
    Sheet& s = book.sheet(1);
    // Long texts, wide (Czech) and narrow, so the string table runs over many records
    // and strings split at record ends.
    for (int r = 1; r <= 3000; ++r)
        s.setText(r, 1,
                  QString(r % 300 + 1, r % 2 ? QChar(u'ř') : QChar(u'a')) + QString::number(r));
    // The longest text an Excel cell holds. It is larger than a BIFF8 record can be, so this
    // single string has to run over several records.
    s.setText(1, 2, QString(32767, u'x'));
    const auto back = XlsReader::fromBytes(XlsWriter::toBytes(book), QStringLiteral("a.xls"));
    // ASSERT stops at the first wrong row; one slip in the string table would otherwise report
    // thousands of rows.
    for (int r = 1; r <= 3000; ++r)
        ASSERT_EQ(back->sheet(1).text(r, 1), s.text(r, 1)) << r;
    EXPECT_EQ(back->sheet(1).text(1, 2), s.text(1, 2));
}

TEST(XlsRoundTrip, NumbersKeepEveryBit) {
    Workbook book;
    // BIFF has a short form for whole numbers of 30 bits with sign, -536870912 to 536870911, and
    // for such numbers divided by 100. The list has both ends, the first value past the upper end,
    // hundredths such as 12.34, and values that need a full double.
    const double values[] = {0,         -0.0,     1,     -1,     536870911, -536870912,
                             536870912, 0.01,     12.34, -12.34, 1e-300,    1.7976931348623157e308,
                             3.14159,   1234.5678};
    int r = 1;
    for (double v : values)
        book.sheet(1).setNumber(r++, 1, v);
    const auto back = XlsReader::fromBytes(XlsWriter::toBytes(book), QStringLiteral("a.xls"));
    r = 1;
    for (double v : values)
        EXPECT_EQ(back->sheet(1).value(r++, 1).number, v);
}

TEST(XlsWriter, SavesWholeOrNotAtAll) {
    const auto book = makeSampleBook();
    const QString dir = TestEnvironment::freshDir(QStringLiteral("xls-save"));
    const QString path = dir + QStringLiteral("/sestava.xls");
    XlsWriter::save(*book, path);
    XlsWriter::save(*book, path); // replaces the file
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), XlsWriter::toBytes(*book));
    // Hidden files are listed too, so a temporary file left behind under a dot name would also
    // show.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("sestava.xls")});
    EXPECT_THROW(XlsWriter::save(*book, dir + QStringLiteral("/chybi/sestava.xls")),
                 SheetFileError);
}

// Sheet and row make each text unique, and "ř" keeps it from being stored with one byte per
// character. The text for sheet 1, row 1 has 55 characters, so 110 bytes.
QString longText(int sheet, int row) {
    return QStringLiteral("list %1 řádek %2 ").arg(sheet).arg(row) + QString(40, u'x');
}

/// Three sheets of 6000 rows, each with its own values and texts: a stream of a few
/// megabytes whose string table alone is over two.
std::unique_ptr<Workbook> longBook() {
    auto book = std::make_unique<Workbook>();
    // Two sheets inserted at position 2 join the one a new workbook has.
    book->insertSheets(2, 2);
    for (int i = 1; i <= 3; ++i)
        for (int r = 1; r <= 6000; ++r) {
            // The value tells where it belongs: sheet 2, row 3000 holds 203000.5. Rows stay below
            // 100000, so the numbers of two sheets never overlap.
            book->sheet(i).setNumber(r, 1, i * 100000 + r + 0.5);
            book->sheet(i).setText(r, 2, longText(i, r));
            book->sheet(i).setNumber(r, 3, r);
        }
    return book;
}

TEST(XlsWriter, LongBooksFindEverySheetWhereItWasWritten) {
    const auto book = longBook();
    const QString path =
        TestEnvironment::freshDir(QStringLiteral("xls-long")) + QStringLiteral("/dlouha.xls");
    XlsWriter::save(*book, path);
    const QByteArray bytes = readFile(path);
    // Saving to a file and building the bytes in memory must agree, also for a book of this size.
    EXPECT_EQ(bytes, XlsWriter::toBytes(*book));
    const auto back = XlsReader::fromBytes(bytes, QStringLiteral("dlouha.xls"));
    // The loop below asks for sheets up to 3, so a wrong count has to end the test here.
    ASSERT_EQ(back->sheetCount(), 3);
    for (int i = 1; i <= 3; ++i)
        for (int r : {1, 3000, 6000}) {
            EXPECT_EQ(back->sheet(i).value(r, 1).number, i * 100000 + r + 0.5) << i << "/" << r;
            EXPECT_EQ(back->sheet(i).text(r, 2), longText(i, r));
        }
}

/// The unsigned little-endian number of `size` bytes at an offset.
uint32_t numberAt(const QByteArray& bytes, qsizetype offset, int size) {
    uint32_t v = 0;
    // Starts at the last byte, which is the highest: 04 03 02 01 gives 0x01020304. The cast keeps
    // bytes above 0x7F from being sign-extended. At most 4 bytes fit the result, and the caller
    // keeps offset and size inside the array.
    for (int b = size - 1; b >= 0; --b)
        v = (v << 8) | uint8_t(bytes[offset + b]);
    return v;
}

TEST(XlsWriter, TheStringIndexPointsAtItsStringsInALongStringTable) {
    // The offsets checked below count from the start of this stream, not from the start of the
    // file.
    const QByteArray stream = OleStorage::readWorkbookStream(XlsWriter::toBytes(*longBook()));
    qsizetype ext = 0;
    // Each record is a 2-byte id, a 2-byte length and the content, so the next one begins 4 bytes
    // plus the length further on. Without an index record the walk ends at the stream's end, which
    // the assertion below reports.
    while (ext < stream.size() && numberAt(stream, ext, 2) != biff::ExtSst)
        ext += 4 + numberAt(stream, ext + 2, 2);
    ASSERT_LT(ext, stream.size());
    const uint32_t perBucket = numberAt(stream, ext + 4, 2);
    // The content is the 2-byte bucket size followed by 8 bytes for each bucket.
    const int buckets = int(numberAt(stream, ext + 2, 2) - 2) / 8;
    // Rounded up, as the last bucket may be partly filled: 11 texts per bucket would give 18010 /
    // 11 = 1637, that is 1636 full buckets and one of 4.
    EXPECT_EQ(buckets, int((18000 + perBucket - 1) / perBucket));
    for (int k = 0; k < buckets; ++k) {
        const qsizetype at = numberAt(stream, ext + 6 + 8 * k, 4);
        // An entry holds the string's position in the stream and its distance from the start of
        // the record it lies in. Their difference must therefore land on a record header, either
        // of the table itself or of one of its continuations.
        const qsizetype record = at - numberAt(stream, ext + 10 + 8 * k, 2);
        const uint32_t id = numberAt(stream, record, 2);
        EXPECT_TRUE(id == biff::Sst || id == biff::Continue) << k;
        // The texts are in the table in the order of the cells: sheet by sheet, row by row.
        const int text = int(k * perBucket);
        // Turns the running number back into a cell: text 12005 is sheet 3, row 6.
        const QString expected = longText(text / 6000 + 1, text % 6000 + 1);
        // At the position stand the length in characters, a flags byte and then the characters,
        // here two bytes each.
        EXPECT_EQ(numberAt(stream, at, 2), uint32_t(expected.size())) << k;
        EXPECT_EQ(numberAt(stream, at + 2, 1), 1u) << k; // wide: "ř"
        EXPECT_EQ(numberAt(stream, at + 3, 2), uint32_t(expected[0].unicode())) << k;
    }
}

TEST(XlsWriter, AFullDiskStopsTheSaveAndKeepsTheOldFile) {
    SmallFileSystem fs(QStringLiteral("xls-full"));
    SKIP_WITHOUT_MOUNT(fs);
    const QString path = fs.filePath(QStringLiteral("sestava.xls"));
    const QByteArray old("the file as it was");
    {
        // The inner block closes the file, so the old content is written out before the save
        // starts.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // The disk has room for the first part of the stream only: the save fails on its way.
    try {
        XlsWriter::save(*longBook(), path);
        // ADD_FAILURE does not leave the test, so the checks on the old file still run.
        ADD_FAILURE() << "saved";
    } catch (const SheetFileError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("No space left on device")))
            << e.message().toStdString();
    }
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(fs.entries(), QStringList{QStringLiteral("sestava.xls")});
}

TEST(OleStorage, WhatTheContentRaisesLeavesTheOldFileAndNothingBeside) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("ole-raise"));
    const QString path = dir + QStringLiteral("/sestava.xls");
    // Patches four bytes far behind the current end, little-endian, and appends again. The second
    // append must go on at the end of the stream, not behind the patched bytes.
    const auto patchedStream = [](OleStorage::StreamWriter& out) {
        out.append(QByteArray(100000, 'a'));
        out.overwriteU32(10, 0x01020304);
        out.append(QByteArray(100, 'b'));
    };
    OleStorage::save(path, QStringLiteral("Workbook"), patchedStream);
    const QByteArray old = readFile(path);
    QByteArray expected = QByteArray(100000, 'a') + QByteArray(100, 'b');
    expected.replace(10, 4, QByteArray("\x04\x03\x02\x01", 4));
    EXPECT_EQ(OleStorage::readWorkbookStream(old), expected);

    EXPECT_THROW(OleStorage::save(path, QStringLiteral("Workbook"),
                                  [](OleStorage::StreamWriter& out) {
                                      // Content is handed over before the exception, so the save
                                      // is stopped midway rather than before it began.
                                      out.append(QByteArray(200000, 'c'));
                                      throw std::runtime_error("stopped");
                                  }),
                 std::runtime_error);
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("sestava.xls")});
}

TEST(XlsWriter, RefusesMoreStylesThanTheFormatHolds) {
    Workbook book;
    // Each row gets a colour of its own, so no two styles are equal and could be stored as one.
    Sheet& s = book.sheet(1);
    for (int i = 1; i <= 4000; ++i) // with style 0, one more than a cell can refer to
        s.formatRange(CellRange::cell(i, 1),
                      [i](CellStyle& st) { st.patternFore = 0xFF000000u + i; });
    // Only writing is expected to fail; the model itself takes all the styles above without an
    // exception.
    try {
        XlsWriter::toBytes(book);
        ADD_FAILURE() << "written";
    } catch (const SheetFileError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("formátů"))) << e.message().toStdString();
    }
}

TEST(XlsReader, RejectsWhatIsNoWorkbook) {
    // The third case begins with the OLE signature, so a matching start alone must not be enough
    // to be accepted.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("Attachment not found!"),
        QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, '\0'),
        // The directory's root entry with a sibling: libgsf once lost memory over it.
        readFile(TestFiles::data(QStringLiteral("damaged/ole-root-sibling.xls"))),
    };
    for (const QByteArray& bytes : cases) {
        try {
            XlsReader::fromBytes(bytes, QStringLiteral("spatny.xls"));
            ADD_FAILURE() << "accepted";
        } catch (const SheetFileError& e) {
            // The name passed to fromBytes has to appear in the message, as the bytes alone do not
            // tell which file was meant.
            EXPECT_TRUE(e.message().contains(QStringLiteral("spatny.xls")))
                << e.message().toStdString();
        }
    }
    // Every cut of a valid file fails cleanly or reads.
    const auto book = makeSampleBook();
    const QByteArray bytes = XlsWriter::toBytes(*book);
    // The step shares no factor with the 512-byte sector size, so the cuts fall inside sectors as
    // well as near their edges. The first cut leaves nothing at all. An exception of another type
    // is not caught and fails the test.
    for (qsizetype cut = 0; cut < bytes.size(); cut += 97) {
        try {
            XlsReader::fromBytes(bytes.left(cut), QStringLiteral("cut.xls"));
        } catch (const SheetFileError&) {
        }
    }
}

} // namespace
