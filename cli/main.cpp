// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliApplication.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    const int status = CliApplication().run(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
