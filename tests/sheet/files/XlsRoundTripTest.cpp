#include "sheet/files/SheetFileError.h"
#include "sheet/files/xls/XlsReader.h"
#include "sheet/files/xls/XlsWriter.h"
#include "sheet/model/Workbook.h"
#include "tests/sheet/files/SampleBook.h"

#include <gtest/gtest.h>

namespace {

TEST(XlsRoundTrip, ReadsBackWhatItWrites) {
    const auto book = makeSampleBook();
    const QByteArray bytes = XlsWriter::toBytes(*book);
    EXPECT_EQ(XlsWriter::toBytes(*book), bytes) << "the same book gives the same bytes";
    const auto back = XlsReader::fromBytes(bytes, QStringLiteral("sestava.xls"));
    EXPECT_EQ(XlsWriter::toBytes(*back), bytes) << "write, read, write gives the same file";

    ASSERT_EQ(back->sheetCount(), 2);
    const Sheet& s = back->sheet(1);
    EXPECT_EQ(s.name(), QStringLiteral("List1"));
    EXPECT_EQ(s.text(1, 1), QStringLiteral("Přehled tržeb – žluťoučký kůň"));
    EXPECT_EQ(s.formulaText(8, 3), QStringLiteral("SUM(C4:C7)"));
    EXPECT_DOUBLE_EQ(s.value(8, 3).number, 101214.35);
    EXPECT_EQ(s.formattedText(4, 3), QStringLiteral("1\u00A0234,50"));
    EXPECT_EQ(s.columnWidth(1), 40 * 256);
    EXPECT_TRUE(s.columnHidden(2));
    EXPECT_FALSE(s.columnHidden(3));
    EXPECT_EQ(s.rowHeight(1), 400);
    EXPECT_EQ(s.rowHeight(2), 300);
    EXPECT_TRUE(s.rowHidden(7));
    EXPECT_EQ(s.fixedRows(), 3);
    EXPECT_TRUE(s.isProtected());
    EXPECT_FALSE(s.canEdit(5, 1));
    EXPECT_TRUE(s.canEdit(6, 1));
    EXPECT_EQ(s.style(5, 1).pattern, 18);
    EXPECT_EQ(s.style(5, 1).patternFore, 0xFFFF0000);
    EXPECT_EQ(s.style(3, 2).bottom.style, 1);
    EXPECT_EQ(s.style(3, 1).hAlign, CellStyle::Center);
    const SheetFont title = back->font(s.style(1, 1).font);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.size, 280);
    EXPECT_EQ(title.color, 0xFF1F4E79u);
    EXPECT_EQ(s.print(), book->sheet(1).print());

    const Sheet& t = back->sheet(2);
    EXPECT_EQ(t.formulaText(1, 2), QStringLiteral("List1!C8*2"));
    EXPECT_EQ(t.formulaText(2, 2), book->sheet(2).formulaText(2, 2));
    EXPECT_DOUBLE_EQ(t.value(1, 2).number, 202428.7);
    EXPECT_EQ(t.value(4, 2), CellValue::ofBool(true));
}

TEST(XlsRoundTrip, ManyStringsCrossContinueRecords) {
    Workbook book;
    Sheet& s = book.sheet(1);
    // Long texts, wide (Czech) and narrow, so the string table runs over many records
    // and strings split at record ends.
    for (int r = 1; r <= 3000; ++r)
        s.setText(r, 1,
                  QString(r % 300 + 1, r % 2 ? QChar(u'ř') : QChar(u'a')) + QString::number(r));
    s.setText(1, 2, QString(32767, u'x'));
    const auto back = XlsReader::fromBytes(XlsWriter::toBytes(book), QStringLiteral("a.xls"));
    for (int r = 1; r <= 3000; ++r)
        ASSERT_EQ(back->sheet(1).text(r, 1), s.text(r, 1)) << r;
    EXPECT_EQ(back->sheet(1).text(1, 2), s.text(1, 2));
}

TEST(XlsRoundTrip, NumbersKeepEveryBit) {
    Workbook book;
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

TEST(XlsReader, RejectsWhatIsNoWorkbook) {
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("Attachment not found!"),
        QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, '\0'),
    };
    for (const QByteArray& bytes : cases) {
        try {
            XlsReader::fromBytes(bytes, QStringLiteral("spatny.xls"));
            ADD_FAILURE() << "accepted";
        } catch (const SheetFileError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("spatny.xls")))
                << e.message().toStdString();
        }
    }
    // Every cut of a valid file fails cleanly or reads.
    const auto book = makeSampleBook();
    const QByteArray bytes = XlsWriter::toBytes(*book);
    for (qsizetype cut = 0; cut < bytes.size(); cut += 97) {
        try {
            XlsReader::fromBytes(bytes.left(cut), QStringLiteral("cut.xls"));
        } catch (const SheetFileError&) {
        }
    }
}

} // namespace
