// SPDX-License-Identifier: GPL-3.0-or-later
// A pass over a dBASE table's rows in order gives the rows and values that reading row by row
// gives, whether the deletion marks are known before it or found by it, whether the file is
// read through the mapping (short) or in blocks (long); a file cut short under it is an error.
#include "db/DbfRowPass.h"
#include "db/DbfTable.h"
#include "tests/db/TableTestSupport.h"
#include "tests/testsupport/ShrunkTable.h"

#include <QDir>
#include <QFile>

#include <limits>
#include <string>
#include <vector>

using namespace TableTest;

namespace {

struct PassCase {
    const char* name;
    int records;
    std::vector<qint64> deleted; ///< records, ascending
    bool marksKnown;             ///< the row count was asked for before the pass
};

QString tableWithDeletions(const PassCase& c) {
    const QString path = ShrunkTable::makeDbf(
        TestEnvironment::freshDir(QStringLiteral("pass-") + c.name), c.records);
    DbfTable table(path, true);
    for (auto it = c.deleted.rbegin(); it != c.deleted.rend(); ++it)
        table.deleteRecord(*it); // from the last: the row is still the record
    return path;
}

} // namespace

TEST(RowPass, GivesTheRowsAndValuesOfRowByRowReading) {
    const std::vector<PassCase> cases = {
        {"short", 3000, {0, 1, 2, 1500, 2998, 2999}, false},
        {"short-known", 3000, {0, 1500, 1501}, true},
        {"long", 200000, {0, 399, 400, 401, 6000, 99999, 199999}, false},
        {"long-known", 200000, {5, 123456, 199998}, true},
        {"long-none", 200000, {}, false},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tableWithDeletions(c);
        ASSERT_EQ(QFileInfo(path).size() >= DbfRowPass::ReadFromBytes, c.records > 100000);
        const DbfTable byRow(path, false);
        const DbfTable table(path, false);
        const qint64 rows = c.records - static_cast<qint64>(c.deleted.size());
        if (c.marksKnown) {
            ASSERT_EQ(table.recordCount(), rows);
        }
        const auto pass = table.passOverRows({});
        ASSERT_NE(pass, nullptr);
        std::string a;
        std::string b;
        qint64 row = 0;
        for (; pass->next(); ++row) {
            ASSERT_EQ(pass->row(), row);
            ASSERT_LT(row, rows);
            const bool every = row % 997 == 0 || row + 2 >= rows;
            for (int f = 0; f < table.fields().size(); ++f) {
                if (f != 1 && !every)
                    continue;
                const TypedValue given = pass->typedValue(f, a);
                const TypedValue expected = byRow.typedValue(row, f, b);
                ASSERT_EQ(given.kind, expected.kind) << row << " " << f;
                ASSERT_EQ(given.integer, expected.integer) << row;
                ASSERT_EQ(given.text, expected.text) << row;
                if (given.kind == TypedValue::Kind::Other) {
                    ASSERT_EQ(pass->value(f), byRow.value(row, f)) << row << " " << f;
                }
            }
        }
        EXPECT_EQ(row, rows);
        EXPECT_FALSE(pass->next());
        // The marks the pass found number the rows from now on.
        EXPECT_EQ(table.recordCount(), rows);
        EXPECT_EQ(table.value(rows - 1, 1), byRow.value(rows - 1, 1));
    }
}

TEST(RowPass, AFileCutShortUnderThePassIsAnError) {
    // Also when the table maps the file anew meanwhile (another scan of it took the change in).
    for (const auto& [records, refresh] : {std::pair{3000, false}, std::pair{3000, true},
                                           std::pair{200000, false}, std::pair{200000, true}}) {
        SCOPED_TRACE(records);
        SCOPED_TRACE(refresh);
        const QString path = ShrunkTable::makeDbf(
            TestEnvironment::freshDir(QStringLiteral("pass-cut-%1-%2").arg(records).arg(refresh)),
            records);
        DbfTable table(path, false);
        const auto pass = table.passOverRows({});
        ASSERT_TRUE(pass->next());
        ShrunkTable::cutToRecords(path, records / 4);
        if (refresh)
            table.refresh();
        try {
            std::string text;
            while (pass->next())
                pass->typedValue(0, text);
            ADD_FAILURE() << "the pass ended at row " << pass->row();
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("se změnil během čtení")))
                << qPrintable(e.message());
        }
    }
}

namespace {

/// Writes text right-aligned into a field of a record, as another program may have.
void writeField(const QString& path, const DbfLayout& layout, qint64 record, int field,
                const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const DbfField& f = layout.fields[field];
    ASSERT_TRUE(file.seek(layout.recordOffset(record) + f.offset));
    file.write(text.rightJustified(f.length, ' ', true));
}

/// The rows a pass with the test gives.
std::vector<qint64> rowsGiven(const DbfTable& table, const NumberTest& test, bool readAhead) {
    TableFile::PassOptions options;
    options.test = test;
    options.mostSkips = std::numeric_limits<qint64>::max();
    options.readAhead = readAhead;
    const auto pass = table.passOverRows(options);
    std::vector<qint64> rows;
    while (pass->next())
        rows.push_back(pass->row());
    return rows;
}

/// The rows whose decoded values pass the test.
std::vector<qint64> rowsPassing(const DbfTable& table, const NumberTest& test) {
    std::vector<qint64> rows;
    std::string buffer;
    for (qint64 row = 0; row < table.recordCount(); ++row) {
        bool passes = true;
        for (const int field : test.fields())
            passes = passes && test.passes(field, table.typedValue(row, field, buffer));
        if (passes)
            rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(RowPass, TestsNumbersAsTheDecodedValuesCompare) {
    // The pass decides most comparisons on the field's text; every text here must be decided
    // as its decoded value is (a decimal's nearest double, a whole number, NULL, the
    // QVariant way for text it does not read).
    const QString path = QDir(TestEnvironment::freshDir("pass-numbers")).filePath("n.dbf");
    DbfTable::create(path,
                     {{QStringLiteral("R"), FieldType::Float, 20, 2},
                      {QStringLiteral("W"), FieldType::Integer, 20}},
                     CodePage::Cp1250);
    const std::vector<QByteArray> texts = {"90000.00",
                                           "90000.01",
                                           "89999.99",
                                           "-0.00",
                                           "0.10",
                                           "0.1",
                                           "1.",
                                           "+5.00",
                                           "",
                                           "1,5",
                                           "abc",
                                           "-90000.001",
                                           "9007199254740993",
                                           "9007199254740992",
                                           "123456789012345678",
                                           "1234567890123456789",
                                           "00090000.005",
                                           "0.30000000000000004",
                                           "- 5",
                                           "5 5",
                                           "-"};
    {
        DbfTable table(path, true);
        for (size_t i = 0; i < texts.size(); ++i)
            table.appendRecord({0.0, 0});
        for (size_t i = 0; i < texts.size(); ++i) {
            writeField(path, table.layout(), static_cast<qint64>(i), 0, texts[i]);
            writeField(path, table.layout(), static_cast<qint64>(i), 1, texts[i]);
        }
    }
    const DbfTable table(path, false);
    using Op = ComparisonOp;
    for (const int field : {0, 1}) {
        for (const Op op :
             {Op::Equal, Op::Less, Op::LessOrEqual, Op::Greater, Op::GreaterOrEqual}) {
            const auto check = [&](const NumberTest& test, const char* bound) {
                EXPECT_EQ(rowsGiven(table, test, false), rowsPassing(table, test))
                    << "field " << field << " op " << static_cast<char>(op) << " " << bound;
            };
            for (const qint64 bound : {qint64(90000), qint64(0), qint64(9007199254740993),
                                       qint64(123456789012345678), qint64(-90000)}) {
                NumberTest test;
                test.addInteger(field, op, bound);
                check(test, std::to_string(bound).c_str());
            }
            for (const double bound : {90000.0, 90000.005, 0.1, -0.0, 0.30000000000000004,
                                       9007199254740992.0, 1e18, -90000.001}) {
                NumberTest test;
                test.addReal(field, op, bound);
                check(test, std::to_string(bound).c_str());
            }
        }
    }
}

TEST(RowPass, ATestedPassReadAheadGivesTheRowsInOrderAndCountsTheRest) {
    constexpr int Records = 200000;
    const QString path = ShrunkTable::makeDbf(TestEnvironment::freshDir("pass-ahead"), Records);
    const std::vector<qint64> deleted = {3, 4000, 120000, 150000, Records - 1};
    {
        DbfTable table(path, true);
        for (auto it = deleted.rbegin(); it != deleted.rend(); ++it)
            table.deleteRecord(*it);
    }
    const DbfTable table(path, false);
    NumberTest range; // POCET holds the record's number
    range.addInteger(1, ComparisonOp::GreaterOrEqual, 100000);
    range.addReal(1, ComparisonOp::Less, 150001.5);
    const std::vector<qint64> expected = rowsPassing(table, range);
    ASSERT_EQ(expected.size(), 50000u);
    EXPECT_EQ(rowsGiven(table, range, true), expected);
    EXPECT_EQ(rowsGiven(DbfTable(path, false), range, true), expected); // marks found by it

    // After mostSkips failures in a row the next row is given anyway; every row is counted
    // once, as given or skipped.
    TableFile::PassOptions options;
    options.test.addInteger(1, ComparisonOp::Greater, Records - 10);
    options.mostSkips = 4096;
    options.readAhead = true;
    const auto pass = table.passOverRows(options);
    qint64 counted = 0;
    std::string buffer;
    while (pass->next()) {
        EXPECT_LE(pass->skipped(), options.mostSkips);
        const bool passes = options.test.passes(1, pass->typedValue(1, buffer));
        EXPECT_EQ(passes, pass->skipped() < options.mostSkips) << pass->row();
        counted += pass->skipped() + 1;
    }
    counted += pass->skipped();
    EXPECT_EQ(counted, table.recordCount());

    // A pass given up part-way stops its reader.
    const auto early = table.passOverRows(options);
    ASSERT_TRUE(early->next());
}
