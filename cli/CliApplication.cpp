// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliApplication.h"

#include "cli/ExecCommand.h"
#include "cli/InfoCommand.h"
#include "cli/QueryCommand.h"
#include "cli/ReportCommand.h"
#include "cli/SignalStop.h"
#include "db/sql/StatementInterrupted.h"
#include "support/Version.h"

// Holds the list of commands and hands the arguments to the one whose name equals the first word.
// That command gets the remaining words, and its status becomes the result of run(). The usage
// text is built from the same list, so an added command appears in the help without further work.
CliApplication::CliApplication() {
    add(std::make_unique<InfoCommand>());
    add(std::make_unique<QueryCommand>());
    add(std::make_unique<ExecCommand>());
    add(std::make_unique<ReportCommand>());
}

// Scans for the output option without parsing the rest: "report DIR SQL -o a.PDF" gives true, the
// same with a.xls gives false. Being static, it can be asked before any application object exists.
bool CliApplication::needsFonts(const QStringList& arguments) {
    if (arguments.isEmpty() || arguments[0] != QLatin1String("report"))
        return false;
    // Stopping one short of the end keeps i + 1 valid when "-o" is the last word.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i)
        if (arguments[i] == QLatin1String("-o") &&
            arguments[i + 1].endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            return true;
    return false;
}

void CliApplication::add(std::unique_ptr<Command> command) {
    m_commands.push_back(std::move(command));
}

QString CliApplication::usage() const {
    QString text = QStringLiteral("Použití: datoskop-cli PŘÍKAZ ARGUMENTY\n\n");
    for (const auto& command : m_commands) {
        text += QStringLiteral("  %1 %2\n      %3\n")
                    .arg(command->name(), command->arguments(), command->description());
    }
    text += QStringLiteral("  --version\n      verze a licence\n"
                           "  --help\n      tato nápověda\n\n"
                           "Návratový kód: 0 úspěch, 1 chybný příkaz nebo soubor, "
                           "2 chybné použití, 130 a 143 přerušeno signálem SIGINT a SIGTERM.\n");
    return text;
}

int CliApplication::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    // Help and version count only as the sole argument; with more words they are looked up as
    // command names.
    if (arguments.size() == 1 &&
        (arguments[0] == QLatin1String("--help") || arguments[0] == QLatin1String("-h"))) {
        out << usage();
        return Command::Success;
    }
    if (arguments.size() == 1 && arguments[0] == QLatin1String("--version")) {
        out << Version::text(QStringLiteral("datoskop-cli"));
        return Command::Success;
    }
    for (const auto& command : m_commands) {
        // The first match wins, so a later command with a duplicate name is never reached.
        if (!arguments.isEmpty() && arguments[0] == command->name()) {
            try {
                const int status = command->execute(arguments.mid(1), out, err);
                if (status == Command::Usage)
                    err << usage();
                return status;
            } catch (const StatementInterrupted& e) {
                // Output written before the interruption goes out ahead of the message.
                out.flush();
                err << e.message() << '\n';
                return SignalStop::exitStatus();
            }
        }
    }
    if (!arguments.isEmpty())
        err << QStringLiteral("Neznámý příkaz: %1\n\n").arg(arguments[0]);
    err << usage();
    return Command::Usage;
}
