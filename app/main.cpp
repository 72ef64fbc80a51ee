// SPDX-License-Identifier: GPL-3.0-or-later
// The program: the main window over the tables of the directory it was started in.
#include "app/MainWindow.h"
#include "components/QtDialogs.h"
#include "report/TiskVysledku.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("datoskop"));
    QApplication::setApplicationDisplayName(QStringLiteral("Datoskop"));
    // Qt's own texts (file and font dialogs, context menus) in Czech, where installed.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    QtDialogs dialogs;
    Dialogs::install(&dialogs);
    TMain_DBF window;
    window.setTiskVysledku(TiskVysledku);
    // Without a window manager a maximised window keeps its size: fill the screen anyway.
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.showMaximized();
    const int result = QApplication::exec();
    Dialogs::install(nullptr);
    return result;
}
