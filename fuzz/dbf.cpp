// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the dBASE reader as a table with its memo file (FuzzFiles.h):
// opening either fails with Error or every value of every row can be read, never a crash,
// a hang or a read out of bounds.
#include "db/DbfTable.h"
#include "fuzz/FuzzFiles.h"
#include "support/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PackedTable input(data, size);
    const QString path = writeFuzzFile(QStringLiteral("fuzz.dbf"), input.table);
    // The table's version decides which memo file it looks for.
    for (const QString& memo : {QStringLiteral("fuzz.dbt"), QStringLiteral("fuzz.fpt")}) {
        if (input.hasCompanion)
            writeFuzzFile(memo, input.companion);
        else
            removeFuzzFile(memo);
    }
    try {
        DbfTable table(path, false);
        const qint64 rows = std::min<qint64>(table.recordCount(), 1000);
        for (qint64 row = 0; row < rows; ++row)
            for (int f = 0; f < table.fields().size(); ++f) {
                table.value(row, f);
                table.amount(row, f);
            }
    } catch (const Error&) {
        // A clear refusal is a correct answer to a broken file.
    }
    return 0;
}
