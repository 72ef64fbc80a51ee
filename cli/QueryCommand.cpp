// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/QueryCommand.h"

#include "cli/CsvWriter.h"
#include "components/query/TKvQuery.h"

// Opens the statement's result first, then streams its dataset to the output as CSV.
QString QueryCommand::description() const {
    return QStringLiteral("výsledek příkazu jako CSV (UTF-8, čárky, první řádek názvy polí)");
}

void QueryCommand::run(TKvQuery& query, QTextStream& out) {
    query.OtevriSLogem();
    CsvWriter::write(*query.dataset(), out);
}
