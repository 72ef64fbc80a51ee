// SPDX-License-Identifier: GPL-3.0-or-later
// Built without the X11 libraries: no calculator window can be reached.
#include "report/calculator/DesktopCalculator.h"

#include "support/Error.h"

bool DesktopCalculator::displayAvailable() {
    return false;
}

DesktopCalculator::Window DesktopCalculator::find() {
    return {};
}

void DesktopCalculator::activate(const Window&) {
    throw Error(QStringLiteral("Kalkulačku nelze ovládat: program je sestaven bez X11."));
}

void DesktopCalculator::send(const Window& window, const QString&) {
    activate(window);
}

void DesktopCalculator::press(const Window& window, const QStringList&) {
    activate(window);
}
