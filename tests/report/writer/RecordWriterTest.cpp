// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/RecordWriter.h"

#include "report/core/Report.h"

#include "components/query/TKvQuery.h"
#include "sheet/TF1Book.h"
#include "tests/db/sql/SqlTestTables.h"
#include "tests/testsupport/ProgressLog.h"
#include "tests/testsupport/MemoryDataset.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace SqlTest;

/// A report built from a query over the customers table (ID, JMENO, MESTO, KREDIT).
class RecordWriterTest : public ::testing::Test {
protected:
    // The query's database name is the directory itself, so the SQL texts below name the table by
    // its file, ZAK.DBF. The tests count on four customers with IDs 1 to 4, the fourth with a NULL
    // in KREDIT.
    void SetUp() override {
        m_dir = TestEnvironment::freshDir(QStringLiteral("zapis"));
        makeCustomers(m_dir);
        m_query.setDatabaseName(m_dir);
    }
    // Runs one SQL text and hands out the query's dataset by reference. The dataset is reached
    // through m_query, so use it while the fixture lives and before opening another text.
    Dataset& open(const QString& sql) {
        m_query.setSQL({sql});
        m_query.Open();
        return *m_query.dataset();
    }
    // Reads from the active sheet, so a test has to know which sheet is active when it calls this.
    const CellStyle& style(int row, int col) const { return m_book.activeSheet().style(row, col); }

    QString m_dir;
    TKvQuery m_query;
    TF1Book m_book;
    // Declared after m_book because members are initialised in the order of declaration and the
    // report is built on the book. It is also destroyed before the book.
    Report m_report{m_book};
};

// Fixes the row layout the other tests build on: row 1 empty, rows 2 to 4 the title block, row 5
// the headings, records from row 6 on, and the totals right under the last record. With four
// records the totals land in row 10.
TEST_F(RecordWriterTest, TitleBlockHeadingsRecordsAndTotals) {
    Dataset& data = open(QStringLiteral("select * from ZAK.DBF order by ID"));
    ProgressLog progress;
    RecordWriter(data, m_report, progress)
        .write(QStringLiteral("Zákazníci"), QStringLiteral("Vše"));

    EXPECT_EQ(m_book.CellType(1, 1), 0);
    EXPECT_EQ(m_book.CellText(2, 1), QStringLiteral("Sestava    : Zákazníci"));
    EXPECT_EQ(m_book.CellText(3, 1), QStringLiteral("Poznámka: Vše"));
    EXPECT_EQ(m_book.CellText(4, 1), QStringLiteral("Počet vět   : 4"));
    for (int col = 1; col <= 4; ++col)
        EXPECT_EQ(style(4, col).bottom.style, 1) << col;
    // The rule under the title block is as wide as the four fields, so the column after them has
    // none.
    EXPECT_EQ(style(4, 5).bottom.style, 0);

    const QStringList headings{"ID", "JMENO", "MESTO", "KREDIT"};
    // A heading takes the alignment of the values in its column: right for the integer and the
    // amount, left for the two strings.
    const int aligns[] = {CellStyle::Right, CellStyle::Left, CellStyle::Left, CellStyle::Right};
    for (int col = 1; col <= 4; ++col) {
        EXPECT_EQ(m_book.CellText(5, col), headings[col - 1]);
        EXPECT_EQ(style(5, col).hAlign, aligns[col - 1]) << col;
        EXPECT_EQ(style(5, col).bottom.style, 1) << col;
    }

    // Integers are right-aligned text; amounts are numbers in the amount format.
    EXPECT_EQ(m_book.CellText(6, 1), QStringLiteral("1"));
    EXPECT_EQ(m_book.CellType(6, 1), 2);
    EXPECT_EQ(style(6, 1).hAlign, CellStyle::Right);
    EXPECT_EQ(m_book.CellText(7, 2), QStringLiteral("Čermák"));
    EXPECT_EQ(style(7, 2).hAlign, CellStyle::Left);
    EXPECT_EQ(m_book.CellType(6, 4), 1);
    EXPECT_DOUBLE_EQ(m_book.CellNumber(6, 4), 100.5);
    EXPECT_EQ(m_book.CellFormattedText(6, 4), QStringLiteral("100,50"));
    // The first record has no rule under it. Just the last record, in row 9, is underlined to set
    // the totals apart.
    EXPECT_EQ(style(6, 4).bottom.style, 0);
    EXPECT_EQ(m_book.CellType(9, 4), 1); // NULL is written as 0
    EXPECT_DOUBLE_EQ(m_book.CellNumber(9, 4), 0.0);

    for (int col = 1; col <= 4; ++col)
        EXPECT_EQ(style(9, col).bottom.style, 1) << col;
    EXPECT_EQ(m_book.CellText(10, 1), QStringLiteral("Suma"));
    // The range runs from the first record row to the last. Its result is 100.5 + 20 + 7.25 + 0 =
    // 127.75, where the 0 comes from the NULL in row 9.
    EXPECT_EQ(m_book.CellFormula(10, 4), QStringLiteral("SUM(D6:D9)"));
    EXPECT_DOUBLE_EQ(m_book.CellNumber(10, 4), 127.75);
    EXPECT_EQ(style(10, 4).numberFormat, CellStyle::FormatAmount);
    EXPECT_EQ(m_book.CellFormula(10, 1), QString()); // integers get no total
    // The totals are the last thing written, so nothing may follow row 10.
    EXPECT_EQ(m_book.LastRow(), 10);

    // Column widths are in 1/256 of a character, while displayWidth counts characters, hence the
    // factor 256.
    for (int col = 1; col <= 4; ++col)
        EXPECT_EQ(m_book.ColumnWidth(col), data.fields()[col - 1].displayWidth * 256) << col;
    // Columns past the four fields get width 0 up to column 61, and column 62 keeps a width.
    // Counted from 0, index 60 is the 61st entry, which agrees with that limit.
    EXPECT_EQ(m_book.ColumnWidth(5), 0);
    EXPECT_EQ(m_book.ColumnWidth(61), 0);
    EXPECT_GT(m_book.ColumnWidth(62), 0);
    EXPECT_EQ(m_report.state().lastWidthIndex(), 60);

    // Progress starts at 0 with the record count, 4, as its maximum. The step after the totals
    // makes five, one more than that maximum.
    EXPECT_EQ(progress.calls, QStringList{QStringLiteral("start:0/4")});
    EXPECT_EQ(progress.steps, 5); // one per record and one after the totals
    EXPECT_EQ(m_book.NumSheets(), 1);
}

// With no records the totals row moves up to row 6, directly under the headings in row 5. A range
// from row 6 to the row above the total would run backwards, which is why this case needs a value
// in place of a formula.
TEST_F(RecordWriterTest, EmptyResultGetsTitleHeadingsSumaAndZeroTotals) {
    Dataset& data = open(QStringLiteral("select * from ZAK.DBF where ID > 100"));
    ProgressLog progress;
    RecordWriter(data, m_report, progress).write(QString(), QString());

    // An empty name or note still leaves the label in its row, so the rows below do not shift.
    EXPECT_EQ(m_book.CellText(2, 1), QStringLiteral("Sestava    : "));
    EXPECT_EQ(m_book.CellText(4, 1), QStringLiteral("Počet vět   : 0"));
    EXPECT_EQ(m_book.CellText(5, 4), QStringLiteral("KREDIT"));
    EXPECT_EQ(style(5, 4).bottom.style, 1);
    EXPECT_EQ(m_book.CellText(6, 1), QStringLiteral("Suma"));
    // No record rows to sum: the total is a plain 0, never a formula over its own cell.
    EXPECT_EQ(m_book.CellFormula(6, 4), QString());
    // The zero is a real number in the amount format, not text, and so it shows as 0,00.
    EXPECT_EQ(m_book.CellType(6, 4), 1);
    EXPECT_EQ(m_book.CellFormattedText(6, 4), QStringLiteral("0,00"));
}

// Records start in row 6, so the cell formatted in advance, row 8 column 2, belongs to the third
// record. The writer has to add its own alignment to the format it finds there and keep the
// pattern.
TEST_F(RecordWriterTest, ARecordRowFormattedBeforeKeepsItsFormatUnderTheRecord) {
    m_book.activeSheet().formatRange(CellRange::cell(8, 2), [](CellStyle& s) { s.pattern = 18; });
    Dataset& data = open(QStringLiteral("select * from ZAK.DBF order by ID"));
    ProgressLog progress;
    RecordWriter(data, m_report, progress).write(QString(), QString());
    EXPECT_EQ(m_book.CellText(8, 1), QStringLiteral("3"));
    EXPECT_EQ(m_book.CellText(8, 2), QStringLiteral("Chalupa"));
    EXPECT_EQ(style(8, 2).pattern, 18);
    EXPECT_EQ(style(8, 2).hAlign, CellStyle::Left);
    EXPECT_EQ(m_book.CellText(9, 1), QStringLiteral("4")); // and the next row appended again
    // The pattern belongs to row 8 alone. A writer that copied the style of the row above would
    // carry it into row 9.
    EXPECT_EQ(style(9, 2).pattern, 0);
}

// Both result columns are called JMENO, so values have to be fetched by the field's position. A
// lookup by name could not tell the two apart and would show the same value twice.
TEST_F(RecordWriterTest, FieldsOfTheSameNameEachShowTheirOwnValue) {
    Dataset& data = open(QStringLiteral("select JMENO, MESTO as JMENO from ZAK.DBF order by ID"));
    ProgressLog progress;
    RecordWriter(data, m_report, progress).write(QString(), QString());
    EXPECT_EQ(m_book.CellText(6, 1), QStringLiteral("Novák"));
    EXPECT_EQ(m_book.CellText(6, 2), QStringLiteral("Brno"));
}

TEST_F(RecordWriterTest, CancelEndsAfterTheRecordJustWrittenAndStillTotals) {
    Dataset& data = open(QStringLiteral("select * from ZAK.DBF order by ID"));
    // The 2 makes the progress ask for the end after two steps, that is, after the second record.
    ProgressLog progress(2);
    // The writer has a name here, unlike in the tests above, because recordsWritten() is read
    // after write() returns.
    RecordWriter writer(data, m_report, progress);
    writer.write(QString(), QString());
    EXPECT_EQ(writer.recordsWritten(), 2);
    // The title block gives the record count of the dataset, not the number written, so it says 4
    // although two records follow.
    EXPECT_EQ(m_book.CellText(4, 1), QStringLiteral("Počet vět   : 4"));
    EXPECT_EQ(m_book.CellText(7, 2), QStringLiteral("Čermák"));
    // The second record has become the last one, so it gets the closing rule, and the total covers
    // rows 6 and 7: 100.5 + 20 = 120.5.
    EXPECT_EQ(style(7, 2).bottom.style, 1);
    EXPECT_EQ(m_book.CellText(8, 1), QStringLiteral("Suma"));
    EXPECT_EQ(m_book.CellFormula(8, 4), QStringLiteral("SUM(D6:D7)"));
    EXPECT_DOUBLE_EQ(m_book.CellNumber(8, 4), 120.5);
}

/// Every field type: how its heading and cells are written.
TEST(RecordWriterTypes, EveryTypeIsWrittenAndOnlyBlobsStayEmpty) {
    // What one field type should produce. The flag total says whether the column gets a SUM in the
    // totals row.
    struct Case {
        FieldType type;
        QVariant value;
        int cellType; // 0 empty, 1 number, 2 text
        // Not checked for a type whose cells stay empty, so the 0 in the Blob case has no meaning.
        int align;
        QString text;
        bool total;
    };
    // Integer types become right-aligned text without a total; Float, Currency and BCD become
    // numbers with one. Amount counts ten-thousandths, so 12345 is 1.2345 and shows as 1,23, and
    // -5000 is -0.5 and shows as -0,50. Hours of a Time have no leading zero, unlike those of a
    // DateTime.
    const QList<Case> cases{
        {FieldType::String, QStringLiteral("abc"), 2, CellStyle::Left, "abc", false},
        {FieldType::Date, QDate(2024, 3, 5), 2, CellStyle::Left, "05.03.2024", false},
        {FieldType::DateTime, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), 2, CellStyle::Left,
         "05.03.2024 14:07:09", false},
        {FieldType::Time, QTime(8, 5, 0), 2, CellStyle::Left, "8:05:00", false},
        {FieldType::Boolean, true, 2, CellStyle::Left, "True", false},
        {FieldType::Memo, QStringLiteral("poznámka"), 2, CellStyle::Left, "poznámka", false},
        {FieldType::Integer, qint64(42), 2, CellStyle::Right, "42", false},
        {FieldType::AutoInc, qint64(7), 2, CellStyle::Right, "7", false},
        {FieldType::SmallInt, qint64(-3), 2, CellStyle::Right, "-3", false},
        {FieldType::Word, qint64(65000), 2, CellStyle::Right, "65000", false},
        {FieldType::Float, 2.5, 1, CellStyle::Right, "2,50", true},
        {FieldType::Currency, QVariant::fromValue(Amount::fromCount(12345)), 1, CellStyle::Right,
         "1,23", true},
        {FieldType::BCD, QVariant::fromValue(Amount::fromCount(-5000)), 1, CellStyle::Right,
         "-0,50", true},
        {FieldType::Blob, QByteArray("xyz"), 0, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Three equal records fill rows 6 to 8 and put the totals in row 9. Row 6 is the first
        // record, row 7 a middle one, and row 8 the underlined last one, so rows 6 and 7 can be
        // compared directly.
        MemoryDataset data({makeField("POLE", c.type, 9)}, {{c.value}, {c.value}, {c.value}});
        TF1Book book;
        Report report(book);
        SilentProgress progress;
        RecordWriter(data, report, progress).write(QString(), QString());
        EXPECT_EQ(book.CellType(6, 1), c.cellType);
        // A type whose cells stay empty gets no heading either; any other heading is text, even
        // above numbers.
        EXPECT_EQ(book.CellType(5, 1), c.cellType == 0 ? 0 : 2);
        if (c.cellType != 0) {
            EXPECT_EQ(book.activeSheet().style(6, 1).hAlign, c.align);
            EXPECT_EQ(book.activeSheet().style(5, 1).hAlign, c.align);
        }
        EXPECT_EQ(book.CellFormattedText(6, 1), c.text);
        // The second record is appended with the first one's style (the third, last one
        // is underlined).
        EXPECT_EQ(book.CellType(7, 1), c.cellType);
        // Compares the index and not just the look: both rows have to share one entry in the style
        // table.
        EXPECT_EQ(book.activeSheet().styleIndex(7, 1), book.activeSheet().styleIndex(6, 1));
        EXPECT_EQ(book.CellFormattedText(7, 1), c.text);
        EXPECT_EQ(book.ColumnWidth(1), 9 * 256);
        EXPECT_EQ(book.CellFormula(9, 1).isEmpty(), !c.total);
    }
}

// The rows run out exactly with the records. The second sheet then has an empty record range,
// which must not get into the formula.
TEST(RecordWriterSheets, RecordThatFillsRow16300LeavesAnEmptyLastSheetOutOfTheTotal) {
    // 16295 records: the last lands in row 16300, so a new sheet follows with no records.
    const qint64 count = RecordWriter::RowsPerSheet - 5;
    // Each value is computed on request and is 1.0, so the total must equal the number of records.
    MemoryDataset data({makeField("CASTKA", FieldType::Float, 10)}, count,
                       [](qint64, int) { return QVariant(1.0); });
    TF1Book book;
    Report report(book);
    SilentProgress progress;
    RecordWriter(data, report, progress).write(QString(), QString());
    ASSERT_EQ(book.NumSheets(), 2);
    EXPECT_EQ(book.Sheet(), 2);
    // Records on a further sheet would start in row 2. With none there, the closing rule falls
    // under the empty row 1 and the total goes to row 2.
    EXPECT_EQ(book.activeSheet().style(1, 1).bottom.style, 1);
    EXPECT_EQ(book.CellFormula(2, 1), QStringLiteral("SUM(List1!A6:A16300)"));
    EXPECT_DOUBLE_EQ(book.CellNumber(2, 1), static_cast<double>(count));
}

/// A long table through the SQL engine: 16,400 records run onto a second sheet.
class RecordWriterLong : public ::testing::Test {
protected:
    // The first sheet takes 16295 records below its five top rows, so 105 of these go to the
    // second sheet.
    static constexpr int Count = 16400;
    // Runs once for the whole suite, since appending this many records for each test would be
    // slow.
    static void SetUpTestSuite() {
        s_dir = TestEnvironment::freshDir(QStringLiteral("dlouha"));
        const QString path = QDir(s_dir).filePath(QStringLiteral("DLOUHA.DBF"));
        DbfTable::create(path,
                         {field("ID", FieldType::Integer, 6), field("C", FieldType::Float, 10, 2)},
                         CodePage::Cp1250);
        const auto table = openTableFile(path, true);
        for (int i = 1; i <= Count; ++i)
            table->appendRecord({qint64(i), i / 100.0});
    }
    static inline QString s_dir;
};

TEST_F(RecordWriterLong, RowsGoOnOnANewSheetAndTheTotalCoversEverySheet) {
    TKvQuery query;
    query.setDatabaseName(s_dir);
    query.setSQL({QStringLiteral("select * from DLOUHA.DBF order by ID")});
    query.Open();
    TF1Book book;
    Report report(book);
    // Set before writing, while the book has one sheet, so that finding it on the second sheet
    // shows the page setup was carried over.
    book.SetPrintHeader(QStringLiteral("Hlava"));
    ProgressLog progress;
    RecordWriter(*query.dataset(), report, progress).write(QString(), QString());

    ASSERT_EQ(book.NumSheets(), 2);
    EXPECT_EQ(book.Sheet(), 2);
    EXPECT_EQ(book.SheetName(1), QStringLiteral("List1"));
    EXPECT_EQ(book.SheetName(2), QStringLiteral("List2"));
    EXPECT_EQ(book.PrintHeader(), QStringLiteral("Hlava")); // page setup copied
    EXPECT_EQ(book.ColumnWidth(2), query.dataset()->fields()[1].displayWidth * 256);
    EXPECT_EQ(book.CellText(1, 1), QString()); // no title block and no headings
    EXPECT_EQ(book.CellText(2, 1), QStringLiteral("16296"));
    // Records 16296 to 16400 fill rows 2 to 106: 16400 - 16295 + 1 = 106.
    const int last = Count - 16295 + 1; // row of the last record on List2
    EXPECT_EQ(book.CellText(last, 1), QString::number(Count));
    EXPECT_EQ(book.activeSheet().style(last, 2).bottom.style, 1);
    EXPECT_EQ(book.CellText(last + 1, 1), QStringLiteral("Suma"));
    // The first sheet's current cell is its last record's last cell, as written.
    const ::Sheet& first = book.workbook().sheet(1);
    EXPECT_EQ(first.currentRow(), RecordWriter::RowsPerSheet);
    EXPECT_EQ(first.currentCol(), 2);
    EXPECT_EQ(first.selection().range(0), CellRange::cell(RecordWriter::RowsPerSheet, 2));
    // Ranges on other sheets carry the sheet name, and the range on the formula's own sheet does
    // not. The second range here is B2:B106.
    EXPECT_EQ(book.CellFormula(last + 1, 2),
              QStringLiteral("SUM(List1!B6:B16300,B2:B%1)").arg(last));
    // The sum of i/100 for i from 1 to 16400 is 134488200 / 100 = 1344882. Hundredths are not
    // exact in binary and the errors add up, hence the tolerance below.
    const double expected = Count * (Count + 1) / 2 / 100.0;
    EXPECT_NEAR(book.CellNumber(last + 1, 2), expected, 0.001);

    // Changes the active sheet, so it has to come after the checks that read the second one.
    book.SetSheet(1);
    EXPECT_EQ(book.CellText(16300, 1), QStringLiteral("16295"));
    EXPECT_EQ(book.LastRow(), 16300);
    // One step for each record and one after the totals; starting a new sheet adds none.
    EXPECT_EQ(progress.steps, Count + 1);
}

} // namespace
