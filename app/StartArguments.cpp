// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartArguments.h"

// Turns the command line into one action, with a path when a directory or table is named.
StartArguments StartArguments::parse(const QStringList& arguments) {
    QStringList rest = arguments;
    // "--" ends the options: a path after it may begin with "-".
    const bool endOfOptions = !rest.isEmpty() && rest.first() == QLatin1String("--");
    if (endOfOptions)
        rest.removeFirst();
    // The defaults mean Start with an empty path; a lone "--" ends here too.
    if (rest.isEmpty())
        return {};
    // Options do not combine: "--version" followed by a path is wrong usage.
    if (rest.size() > 1)
        return {WrongUsage, {}};
    const QString& only = rest.first();
    // After "--" this check is skipped, so "-- --help" starts with the path "--help".
    if (!endOfOptions && only.startsWith(QLatin1Char('-'))) {
        if (only == QLatin1String("--version"))
            return {ShowVersion, {}};
        if (only == QLatin1String("--help") || only == QLatin1String("-h"))
            return {ShowUsage, {}};
        return {WrongUsage, {}};
    }
    return {Start, only};
}

QString StartArguments::usage() {
    return QStringLiteral("Použití: datoskop [ADRESÁŘ | TABULKA.dbf | TABULKA.db]\n"
                          "  ADRESÁŘ    okno začne v tomto adresáři\n"
                          "  TABULKA    okno začne v adresáři tabulky a tabulku otevře\n"
                          "  --version  verze a licence\n"
                          "  --help     tato nápověda\n");
}
