// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/FieldText.h"
#include "db/sql/QueryDataset.h"
#include "db/sql/TableDataset.h"
#include "db/sql/TypedFieldText.h"
#include "tests/db/sql/SqlTestSupport.h"
#include "tests/db/sql/SqlTestTables.h"
#include "tests/testsupport/TestFiles.h"

#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace SqlTest;

// Gives each test a fresh directory with the customers table of four records and an engine over
// that directory. Query tests go through the engine, table tests open the file itself.
class DatasetTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = TestEnvironment::freshDir(QStringLiteral("dataset"));
        m_customers = makeCustomers(m_dir);
        // The engine is bound to the directory and not to a list of tables: tests add files such
        // as many.dbf afterwards and query them by name.
        m_engine = std::make_shared<SqlEngine>(m_dir);
    }
    QString m_dir;
    QString m_customers;
    std::shared_ptr<SqlEngine> m_engine;
};

// Counts the notices a dataset sends.
struct Notices {
    // The lambdas hold this and the connections last as long as the dataset, so a Notices must not
    // be copied or moved, and the dataset must send nothing after it is gone.
    explicit Notices(Dataset& d) {
        QObject::connect(&d, &Dataset::recordMoved, [this](qint64 row) { moves.append(row); });
        QObject::connect(&d, &Dataset::recordsChanged, [this] { ++changes; });
    }
    QList<qint64> moves;
    int changes = 0;
};

TEST_F(DatasetTest, CursorWalksFirstToLastAndBookmarksReturn) {
    QueryDataset result(m_engine, QStringLiteral("select ID from zak.dbf order by ID"));
    Notices notices(result);
    QList<qint64> seen;
    // The result already stands on row 0, so first() sends no notice; the fourth next() only sets
    // eof.
    for (result.first(); !result.eof(); result.next())
        seen.append(result.value(0).toLongLong());
    EXPECT_EQ(seen, QList<qint64>({1, 2, 3, 4}));
    EXPECT_EQ(result.currentRow(), 3); // stays on the last record at the end
    result.moveTo(1);
    const Dataset::Bookmark mark = result.bookmark();
    result.last();
    EXPECT_EQ(result.text(0), QStringLiteral("4"));
    result.prior();
    result.prior();
    result.prior();
    // Three steps back from row 3 reach row 0, and standing there is not yet bof; it takes one
    // more prior() to set it.
    EXPECT_FALSE(result.bof());
    result.prior();
    EXPECT_TRUE(result.bof());
    result.gotoBookmark(mark);
    EXPECT_EQ(result.value(0).toLongLong(), 2);
    // The walk gives 1, 2, 3, then moveTo 1, last 3, three priors 2, 1, 0, and the bookmark 1. The
    // next() and prior() that run into an end add nothing.
    EXPECT_EQ(notices.moves, QList<qint64>({1, 2, 3, 1, 3, 2, 1, 0, 1}));
}

TEST_F(DatasetTest, DisabledControlsHearOneNoticeAtTheEnd) {
    QueryDataset result(m_engine, QStringLiteral("select ID from zak.dbf"));
    Notices notices(result);
    result.disableControls();
    // Disabling nests: two calls need two enables, and the first enable below must stay silent.
    result.disableControls();
    for (result.first(); !result.eof(); result.next()) {
    }
    result.enableControls();
    EXPECT_TRUE(notices.moves.isEmpty());
    result.enableControls();
    // The three moves of the loop are merged into one notice carrying the final row.
    EXPECT_EQ(notices.moves, QList<qint64>({3}));
}

TEST_F(DatasetTest, EmptyResultIsAtBothEnds) {
    QueryDataset result(m_engine, QStringLiteral("select * from zak.dbf where ID > 99"));
    EXPECT_TRUE(result.eof());
    EXPECT_TRUE(result.bof());
    EXPECT_EQ(result.currentRow(), -1);
    EXPECT_EQ(result.recordCount(), 0);
    // With no current record a value is null, not an error; asking for an explicit row past the
    // end does raise one.
    EXPECT_TRUE(result.value(1).isNull());
    // The columns are known even though no row was read.
    EXPECT_EQ(result.fields().size(), 4);
}

TEST_F(DatasetTest, QueryResultLoadsInPagesAndCountsOnce) {
    QList<QList<QVariant>> many;
    for (int i = 0; i < 1000; ++i)
        many.append(QList<QVariant>{qint64(i)});
    // N runs from 0 to 999 and the query sorts it descending, so row r holds 999 - r: row 600
    // holds 399.
    makeDbf(m_dir, QStringLiteral("many.dbf"), {field("N", FieldType::Integer, 6)}, many);
    QueryDataset result(m_engine, QStringLiteral("select N from many order by N desc"));
    // A small cache forces pages out, so the reads that jump about below must fetch rows again.
    result.setCachePages(2);
    QList<qint64> loaded;
    QObject::connect(&result, &Dataset::rowsLoaded,
                     [&](qint64, qint64 count) { loaded.append(count); });
    EXPECT_EQ(result.loadedCount(), QueryDataset::PageSize);
    EXPECT_TRUE(result.canLoadMore());
    EXPECT_EQ(result.value(999, 0).toLongLong(), 0);
    EXPECT_EQ(result.value(3, 0).toLongLong(), 996); // its page was given up: read again
    EXPECT_EQ(result.value(600, 0).toLongLong(), 399);
    result.setCachePages(4); // the way to row 999 keeps the two pages before it
    EXPECT_EQ(result.value(999, 0).toLongLong(), 0);
    EXPECT_EQ(result.value(520, 0).toLongLong(), 479);
    EXPECT_EQ(result.recordCount(), 1000);
    EXPECT_FALSE(result.canLoadMore());
    EXPECT_EQ(result.loadedCount(), 1000);
    // One notice in all, with the full count; pages read on the way to a row, or read again, send
    // none.
    EXPECT_EQ(loaded, QList<qint64>({1000}));
    // Rows count from 0, so 1000 is the first one past the end.
    EXPECT_FALSE(errorOf([&] { result.value(1000, 0); }).isEmpty());
    // A statement with its own LIMIT is stepped through; a row past the end fakes no count.
    QueryDataset limited(m_engine, QStringLiteral("select N from many order by N limit 900;"));
    limited.setCachePages(2);
    // The failed read comes first on purpose: the reads and the count after it must still be
    // right. Ascending order makes N equal to the row here.
    EXPECT_FALSE(errorOf([&] { limited.value(5000, 0); }).isEmpty());
    EXPECT_EQ(limited.value(899, 0).toLongLong(), 899);
    EXPECT_EQ(limited.value(1, 0).toLongLong(), 1);
    EXPECT_EQ(limited.recordCount(), 900);
    // The statement ends in a line comment, so anything the dataset adds to it must not be
    // swallowed by that comment.
    QueryDataset far(m_engine, QStringLiteral("select N from many -- vše\n"));
    far.setCachePages(2);
    EXPECT_FALSE(errorOf([&] { far.value(5000, 0); }).isEmpty());
    // Failing on row 5000 must not mark the result as fully loaded.
    EXPECT_TRUE(far.canLoadMore());
    EXPECT_EQ(far.value(998, 0).toLongLong(), 998);
    EXPECT_EQ(far.recordCount(), 1000);
}

TEST_F(DatasetTest, RecordCountOfOrderedLimitedAndOtherStatements) {
    const std::pair<const char*, qint64> cases[] = {
        {"select * from zak order by JMENO;", 4},
        {"select * from zak order by (select 1) limit 2 offset 1", 2},
        {"select MESTO from zak group by MESTO order by count(*) desc", 2},
        {"select ID from zak union select ID + 1 from zak order by 1 -- konec", 5},
        {"pragma table_info(zak)", 4},
    };
    for (const auto& [sql, count] : cases)
        EXPECT_EQ(QueryDataset(m_engine, QString::fromUtf8(sql)).recordCount(), count) << sql;
}

TEST_F(DatasetTest, QueryResultIsReadOnly) {
    QueryDataset result(m_engine, QStringLiteral("select * from zak.dbf"));
    EXPECT_TRUE(result.isReadOnly());
    // Each write must be refused by itself, with the same message.
    for (const auto& write : std::initializer_list<std::function<void()>>{
             [&] { result.edit(); }, [&] { result.append(); }, [&] { result.deleteRecord(); }})
        EXPECT_EQ(errorOf(write),
                  QStringLiteral("Výsledek dotazu je jen pro čtení, nelze jej měnit."));
}

TEST_F(DatasetTest, TextAndAmountsOfTheCurrentRecord) {
    // The second record holds the empty counterparts: no date, false, no number, an empty text.
    makeDbf(m_dir, QStringLiteral("typy.dbf"),
            {field("D", FieldType::Date, 8), field("L", FieldType::Boolean, 1),
             field("C", FieldType::Float, 12, 2), field("T", FieldType::String, 10)},
            {{QDate(2026, 7, 1), true, 1234567.5, QStringLiteral("12,5")},
             {QVariant(), false, QVariant(), QString()}});
    QueryDataset result(m_engine, QStringLiteral("select * from typy.dbf"));
    EXPECT_EQ(result.text(0), QStringLiteral("01.07.2026"));
    EXPECT_EQ(result.text(1), QStringLiteral("True"));
    EXPECT_EQ(result.text(2), QStringLiteral("1234567,50"));
    // An Amount counts ten-thousandths: 1234567.5 times 10000 is 12345675000.
    EXPECT_EQ(result.amount(2), Amount::fromCount(12345675000));
    // Column 3 is text, yet "12,5" with its decimal comma still reads as an amount, 125000
    // ten-thousandths.
    EXPECT_EQ(result.amount(3), Amount::fromCount(125000));
    result.next();
    EXPECT_EQ(result.text(0), QString());
    EXPECT_TRUE(result.isNull(2));
    EXPECT_EQ(result.amount(2), Amount());
    // The column is named C, so the lookup ignores case.
    EXPECT_EQ(result.fieldIndex(QStringLiteral("c")), 2);
}

// What reports read of a table the typed way is what the QVariant way shows: the small
// files of every dBASE flavour, code pages, memos, odd numbers and dates.
TEST_F(DatasetTest, TypedValuesOfATableShowAsItsValues) {
    const QDir dir(TestFiles::data(QStringLiteral("dbf")));
    // Both counters guard against passing without comparing: they fail the test if the files are
    // not found or hardly any value comes typed.
    int files = 0;
    qint64 typed = 0;
    for (const QString& name : dir.entryList({QStringLiteral("*.dbf"), QStringLiteral("*.DBF")})) {
        std::unique_ptr<TableDataset> table;
        try {
            table = TableDataset::open(dir.path(), name);
        } catch (const Error&) {
            continue; // the damaged ones
        }
        ++files;
        for (int f = 0; f < table->fieldCount(); ++f) {
            const DatasetField& field = table->fields().at(f);
            const TypedFieldText text(field);
            for (qint64 row = 0; row < std::min<qint64>(table->recordCount(), 300); ++row) {
                const TypedValue value = table->typedValue(row, f);
                // Kind Other has no typed form and is left to the QVariant way, so there is
                // nothing to compare.
                if (value.kind == TypedValue::Kind::Other)
                    continue;
                ++typed;
                // Numbers with decimals must come as Other; a typed value from a numeric field is
                // accepted only if the field holds whole numbers.
                EXPECT_FALSE(isNumeric(field.type) && !isWholeNumber(field.type))
                    << qPrintable(name);
                std::u16string shown;
                // A false return means the formatter declined the value, and then no text is
                // compared.
                if (text.append(value, shown)) {
                    EXPECT_EQ(QString::fromStdU16String(shown), table->text(row, f))
                        << qPrintable(name) << ' ' << qPrintable(field.name) << ' ' << row;
                }
            }
        }
    }
    EXPECT_GT(files, 20);
    EXPECT_GT(typed, 1000);
}

TEST_F(DatasetTest, TableEditsReachTheFile) {
    auto table = TableDataset::open(m_dir, QStringLiteral("zak.dbf"));
    Notices notices(*table);
    ASSERT_FALSE(table->isReadOnly());
    EXPECT_EQ(table->fields()[0].type, FieldType::Integer);
    EXPECT_EQ(table->fields()[3].type, FieldType::Float);
    table->moveTo(1);
    table->edit();
    table->setValue(1, QStringLiteral("Černý"));
    EXPECT_EQ(table->text(1), QStringLiteral("Černý")); // the edit buffer
    table->next();                                      // moving posts
    EXPECT_EQ(table->state(), Dataset::State::Browse);
    table->append();
    // Only the first field of the new record is set before posting.
    table->setValue(0, qint64(9));
    table->post();
    // The appended record follows the four existing ones, so it is row 4 and becomes the current
    // one.
    EXPECT_EQ(table->currentRow(), 4);
    table->first();
    table->deleteRecord();
    // Opened anew while the dataset is still open, so the values come from the file and not from
    // the dataset's buffer.
    const auto file = openTableFile(m_customers);
    ASSERT_EQ(file->recordCount(), 4);
    // Deleting the first record moved the others up by one: the edited row 1 is now row 0, and the
    // appended row 4 is row 3.
    EXPECT_EQ(file->value(0, 1).toString(), QStringLiteral("Černý"));
    EXPECT_EQ(file->value(3, 0).toLongLong(), 9);
    // The edit, the append and the deletion must each be announced; further notices are allowed.
    EXPECT_GE(notices.changes, 3);
}

} // namespace
