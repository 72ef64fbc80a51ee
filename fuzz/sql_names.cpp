// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the rewriter of table names over a directory with tables of both
// kinds: never a crash or a hang, and a statement without table names stays as it was.
#include "db/sql/TableDirectory.h"
#include "db/sql/TableNameRewriter.h"
#include "fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TableDirectory directory = [] {
        for (const char* name : {"zak.dbf", "ZBOZI.DBF", "zbozi.db", "Účty.dbf", "select.dbf"})
            writeFuzzFile(QString::fromUtf8(name), QByteArray(32, '\0'));
        return TableDirectory(fuzzDirectory());
    }();
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TableNameRewriter rewriter(directory);
    const QString rewritten = rewriter.rewrite(sql);
    if (rewriter.namedTables().isEmpty() && rewriter.possibleTables().isEmpty() && rewritten != sql)
        __builtin_trap();
    return 0;
}
