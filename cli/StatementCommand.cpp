// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StatementCommand.h"

#include "cli/SignalStop.h"
#include "components/query/TKvQuery.h"
#include "db/sql/StatementInterrupted.h"
#include "support/Error.h"

#include <QFileInfo>

#include <optional>

namespace {

// The values of "-p NAME=VALUE" options after the two positional arguments; nothing when
// the options are malformed.
std::optional<QList<std::pair<QString, QString>>> parameterOptions(const QStringList& arguments) {
    QList<std::pair<QString, QString>> values;
    // Options come in pairs after the directory and the SQL, hence the step of two. With fewer
    // than two arguments the loop never runs and the result is an empty list, not nothing, so
    // execute checks the count itself.
    for (qsizetype i = 2; i < arguments.size(); i += 2) {
        if (arguments[i] != QLatin1String("-p") || i + 1 >= arguments.size())
            return std::nullopt;
        const qsizetype equals = arguments[i + 1].indexOf(QLatin1Char('='));
        // The first '=' divides: "A=B=C" gives A the value "B=C" and "A=" an empty one, while "=x"
        // (0) and "x" (-1) are refused.
        if (equals <= 0)
            return std::nullopt;
        values.append({arguments[i + 1].left(equals), arguments[i + 1].mid(equals + 1)});
    }
    return values;
}

} // namespace

int StatementCommand::execute(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const auto parameters = parameterOptions(arguments);
    if (arguments.size() < 2 || !parameters)
        return Usage;
    const QString& directory = arguments[0];
    if (!QFileInfo(directory).isDir()) {
        err << QStringLiteral("Adresář %1 neexistuje.").arg(directory) << '\n';
        return Failure;
    }
    try {
        TKvQuery query;
        query.setName(QStringLiteral("datoskop-cli"));
        // This watcher answers false once a signal has been noted, which is how Ctrl+C reaches a
        // running statement.
        query.setWatcher(&SignalStop::watcher());
        query.setDatabaseName(directory);
        query.setSQL(arguments[1].split(QLatin1Char('\n')));
        for (const auto& [name, value] : *parameters)
            query.ParamByName(name).value = value;
        run(query, out);
        return Success;
    } catch (const StatementInterrupted&) {
        // Caught ahead of Error so that a stopped statement leaves here as an exception, not as
        // Failure.
        throw;
    } catch (const Error& e) {
        // The streams buffer separately; flushing puts rows already written ahead of the message.
        out.flush();
        err << e.message() << '\n';
        return Failure;
    }
}
