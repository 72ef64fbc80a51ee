// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the Paradox reader as a table with its .mb file (FuzzFiles.h):
// the header check refuses what pxlib cannot be trusted with, and what it lets through
// opens and reads every value, never a crash, a hang or a read out of bounds.
#include "db/ParadoxTable.h"
#include "fuzz/FuzzFiles.h"
#include "support/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PackedTable input(data, size);
    const QString path = writeFuzzFile(QStringLiteral("fuzz.db"), input.table);
    if (input.hasCompanion)
        writeFuzzFile(QStringLiteral("fuzz.mb"), input.companion);
    else
        removeFuzzFile(QStringLiteral("fuzz.mb"));
    try {
        ParadoxTable table(path, false);
        const qint64 rows = std::min<qint64>(table.recordCount(), 1000);
        for (qint64 row = 0; row < rows; ++row)
            for (int f = 0; f < table.fields().size(); ++f) {
                table.value(row, f);
                table.amount(row, f);
            }
    } catch (const Error&) {
    }
    return 0;
}
