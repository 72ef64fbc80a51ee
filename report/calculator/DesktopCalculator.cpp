// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/calculator/DesktopCalculator.h"

#include <QProcess>
#include <QStandardPaths>

// Looks for the known calculators on PATH in list order and launches the first one found. If that
// launch fails the result is 0, and later entries are not tried.
qint64 DesktopCalculator::start() {
    for (const CalculatorProgram& program : CalculatorProgram::all()) {
        const QString path = QStandardPaths::findExecutable(program.executable);
        if (path.isEmpty())
            continue;
        qint64 pid = 0;
        return QProcess::startDetached(path, {}, QString(), &pid) ? pid : 0;
    }
    return 0;
}
