#include "cli/StatementCommand.h"

#include "components/query/TKvQuery.h"
#include "support/Error.h"

#include <QFileInfo>

int StatementCommand::execute(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (arguments.size() != 2)
        return Usage;
    const QString& directory = arguments[0];
    if (!QFileInfo(directory).isDir()) {
        err << QStringLiteral("Adresář %1 neexistuje.").arg(directory) << '\n';
        return Failure;
    }
    try {
        TKvQuery query;
        query.setName(QStringLiteral("datoskop-cli"));
        query.setDatabaseName(directory);
        query.setSQL(arguments[1].split(QLatin1Char('\n')));
        run(query, out);
        return Success;
    } catch (const Error& e) {
        out.flush();
        err << e.message() << '\n';
        return Failure;
    }
}
