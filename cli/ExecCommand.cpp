// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ExecCommand.h"

#include "components/query/TKvQuery.h"

// Prints the number of rows a statement changed, read only after the statement has been run.
QString ExecCommand::description() const {
    return QStringLiteral("provede příkaz, který nevrací řádky, a vypíše počet změněných řádků");
}

void ExecCommand::run(TKvQuery& query, QTextStream& out) {
    query.ProvedSLogem();
    out << query.RowsAffected() << '\n';
}
