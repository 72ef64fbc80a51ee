// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliApplication.h"
#include "support/DefaultAliases.h"
#include "support/Error.h"
#include "support/RegionalFormats.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("datoskop"));
    RegionalFormats::apply();
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    try {
        DefaultAliases::ensure();
    } catch (const Error& e) {
        // The logs then go to the program's directory; the command itself may still work.
        err << e.message() << '\n';
    }
    const int status = CliApplication().run(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
