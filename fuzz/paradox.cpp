// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the Paradox reader as a table with its .mb file (FuzzFiles.h):
// the header check refuses what pxlib cannot be trusted with, and what it lets through
// opens and reads every value, never a crash, a hang or a read out of bounds.
#include "db/ParadoxTable.h"
#include "fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PackedTable input(data, size);
    const QString path = writeFuzzFile(QStringLiteral("fuzz.db"), input.table);
    if (input.hasCompanion)
        writeFuzzFile(QStringLiteral("fuzz.mb"), input.companion);
    else
        removeFuzzFile(QStringLiteral("fuzz.mb"));
    readEveryValue<ParadoxTable>(path);
    return 0;
}
