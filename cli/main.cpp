// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliApplication.h"
#include "cli/SignalStop.h"
#include "support/DefaultAliases.h"
#include "support/Error.h"
#include "support/RegionalFormats.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <malloc.h>
#include <memory>

namespace {
/// A plain application, or one with fonts (never a window) when the work lays out text.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!CliApplication::needsFonts(arguments))
        return std::make_unique<QCoreApplication>(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}
} // namespace

int main(int argc, char** argv) {
    // One command, then the process ends: memory freed on the way stays with it rather than
    // going back to the system (each return flushes the address translations, a cost that
    // grows with the pages, paid again when the next result takes them).
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20); // large blocks from the heap too, to be used again
    const auto app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("datoskop"));
    RegionalFormats::apply();
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    try {
        SignalStop::install();
    } catch (const Error& e) {
        err << e.message() << '\n'; // a signal then ends the program as it always does
    }
    try {
        DefaultAliases::ensure();
    } catch (const Error& e) {
        // The logs then go to the program's directory; the command itself may still work.
        err << e.message() << '\n';
    }
    const int status = CliApplication().run(app->arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
