// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/sample/SampleData.h"
#include "db/TableFile.h"
#include "tests/testsupport/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// The sample tables read back with the values they were written with, Czech text included.
TEST(SampleData, EveryTableReadsBackAsWritten) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("sample"));
    SampleData::writeAll(dir);
    SampleData::writeAll(dir); // a second run replaces the first
    for (const SampleData::Table& table : SampleData::tables()) {
        SCOPED_TRACE(qPrintable(table.fileName));
        const auto file = openTableFile(dir + "/" + table.fileName);
        // The sizes are asserted, not just expected, because the loop and the values below index
        // by them.
        ASSERT_EQ(file->recordCount(), table.rows.size());
        ASSERT_EQ(file->fields().size(), table.fields.size());
        for (int f = 0; f < table.fields.size(); ++f)
            EXPECT_EQ(file->fields()[f].name, table.fields[f].name);
        // Comparing the first and the last record is enough to notice rows that are missing or
        // shifted.
        const qint64 last = table.rows.size() - 1;
        EXPECT_EQ(file->value(0, 1).toString(), table.rows[0][1].toString());
        EXPECT_EQ(file->value(last, 1).toString(), table.rows[last][1].toString());
    }
    const auto customers = openTableFile(dir + "/zakaznici.dbf");
    EXPECT_EQ(customers->value(0, 1).toString(), QStringLiteral("Řeznictví Kořínek s.r.o."));
    // The text has two lines, so this also checks that a line break inside a value survives.
    EXPECT_EQ(customers->value(0, 6).toString(),
              QStringLiteral("Odběr každé úterý.\nPlatí převodem."));
    const auto prices = openTableFile(dir + "/cenik.db");
    // Formatted with two decimals and a decimal comma; the last zero has to be kept, giving 45,90
    // and not 45,9.
    EXPECT_EQ(prices->amount(0, 3)->format(2), QStringLiteral("45,90"));
}

} // namespace
