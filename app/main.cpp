// SPDX-License-Identifier: GPL-3.0-or-later
// The program: the main window over the tables of the directory it was started in, or of
// the directory or table named on its command line.
#include "app/MainWindow.h"
#include "app/ProgramRun.h"
#include "app/StartArguments.h"
#include "components/ApplicationErrors.h"
#include "components/GuardedApplication.h"
#include "components/QtDialogs.h"
#include "report/QueryReport.h"
#include "support/DefaultAliases.h"
#include "support/RegionalFormats.h"
#include "support/Version.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

namespace {
/// Prints --version, --help or the usage of a wrong command line; the exit status.
int answerWithoutWindow(StartArguments::Action action) {
    const QString text = action == StartArguments::ShowVersion
                             ? Version::text(QStringLiteral("datoskop"))
                             : StartArguments::usage();
    std::fputs(text.toLocal8Bit().constData(),
               action == StartArguments::WrongUsage ? stderr : stdout);
    return action == StartArguments::WrongUsage ? 2 : 0;
}
} // namespace

int main(int argc, char** argv) {
    // --version and --help work without a display, before the application object exists.
    if (argc == 2) {
        const auto asked = StartArguments::parse({QString::fromLocal8Bit(argv[1])}).action;
        if (asked == StartArguments::ShowVersion || asked == StartArguments::ShowUsage)
            return answerWithoutWindow(asked);
    }
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("datoskop"));
    QApplication::setApplicationDisplayName(QStringLiteral("Datoskop"));
    const StartArguments start = StartArguments::parse(QApplication::arguments().mid(1));
    if (start.action != StartArguments::Start)
        return answerWithoutWindow(start.action);
    RegionalFormats::apply();
    // Qt's own texts (file and font dialogs, context menus) in Czech, where installed.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    QtDialogs dialogs;
    Dialogs::install(&dialogs);
    try {
        DefaultAliases::ensure();
    } catch (const std::exception& e) {
        showApplicationError(e);
    }
    const int result = runProgram(dialogs, [&start](TMain_DBF& window) {
        window.setReportHandler(showQueryReport);
        // Without a window manager a maximised window keeps its size: fill the screen anyway.
        window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        window.showMaximized();
        if (!start.path.isEmpty())
            QTimer::singleShot(0, &window, [&window, path = start.path] { window.startIn(path); });
    });
    Dialogs::install(nullptr);
    return result;
}
