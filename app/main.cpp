// The program: the main window over the tables of the directory it was started in.
#include "app/MainWindow.h"
#include "components/QtDialogs.h"

#ifdef DATOSKOP_REPORT_WRITER
#include "report/TiskVysledku.h"
#endif

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("datoskop"));
    QApplication::setApplicationDisplayName(QStringLiteral("Datoskop"));
    QtDialogs dialogs;
    Dialogs::install(&dialogs);
    TMain_DBF window;
#ifdef DATOSKOP_REPORT_WRITER
    window.setTiskVysledku(TiskVysledku);
#endif
    // Without a window manager a maximised window keeps its size: fill the screen anyway.
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.showMaximized();
    const int result = QApplication::exec();
    Dialogs::install(nullptr);
    return result;
}
