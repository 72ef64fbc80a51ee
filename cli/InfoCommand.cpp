// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/InfoCommand.h"

#include "db/TableFile.h"
#include "db/TableInfo.h"
#include "support/Error.h"

// Opens one table file and prints its description line by line.
QString InfoCommand::description() const {
    return QStringLiteral("popis tabulky: formát, verze, počet vět, kódová stránka a pole");
}

int InfoCommand::execute(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (arguments.size() != 1)
        return Usage;
    // An Error from opening or describing the table becomes a message on err and status 1; a wrong
    // argument count has already returned 2.
    try {
        const auto table = openTableFile(arguments.first());
        for (const QString& line : TableInfo::describe(*table))
            out << line << '\n';
        return Success;
    } catch (const Error& e) {
        err << e.message() << '\n';
        return Failure;
    }
}
