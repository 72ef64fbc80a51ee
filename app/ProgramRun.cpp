// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramRun.h"

#include "app/MainWindow.h"
#include "support/Dialogs.h"

#include <QApplication>

// Installs the given dialogs, runs the event loop around one main window, then puts the previous
// dialogs back and returns the loop's result.
int runProgram(Dialogs& dialogs, const std::function<void(TMain_DBF&)>& show) {
    Dialogs* const previous = Dialogs::install(&dialogs);
    int result = 0;
    {
        TMain_DBF window;
        show(window);
        result = QApplication::exec();
    }
    Dialogs::install(previous);
    return result;
}
