// SPDX-License-Identifier: GPL-3.0-or-later
// A pass over a dBASE table's rows in order gives the rows and values that reading row by row
// gives, whether the deletion marks are known before it or found by it, whether the file is
// read through the mapping (short) or in blocks (long); a file cut short under it is an error.
#include "db/DbfRowPass.h"
#include "db/DbfTable.h"
#include "tests/db/TableTestSupport.h"
#include "tests/testsupport/ShrunkTable.h"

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
        const auto pass = table.passOverRows();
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
    for (const int records : {3000, 200000}) {
        SCOPED_TRACE(records);
        const QString path = ShrunkTable::makeDbf(
            TestEnvironment::freshDir(QStringLiteral("pass-cut-%1").arg(records)), records);
        const DbfTable table(path, false);
        const auto pass = table.passOverRows();
        ASSERT_TRUE(pass->next());
        ShrunkTable::cutToRecords(path, records / 4);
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
