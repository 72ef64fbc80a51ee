// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the dBASE reader as a table with its memo file (FuzzFiles.h):
// opening either fails with Error or every value of every row can be read, never a crash,
// a hang or a read out of bounds.
#include "db/DbfTable.h"
#include "fuzz/FuzzFiles.h"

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
    readEveryValue<DbfTable>(path);
    return 0;
}
