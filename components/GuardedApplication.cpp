// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/GuardedApplication.h"

#include "components/ApplicationErrors.h"
#include "support/Error.h"

#include <QEvent>
#include <QTimer>

namespace {

/// Shows the error box; during painting, once the painting is over (a modal box cannot
/// run inside a paint event).
void showEscaped(const std::exception& error, const QEvent* event) {
    if (event->type() != QEvent::Paint && event->type() != QEvent::UpdateRequest) {
        showApplicationError(error);
        return;
    }
    const Error copy(errorMessage(error));
    QTimer::singleShot(0, qApp, [copy] { showApplicationError(copy); });
}

} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showEscaped(e, event);
    } catch (...) {
        showEscaped(Error(QStringLiteral("Neznámá chyba.")), event);
    }
    return false;
}
