// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

/// The program's application object: an exception that escapes an event handler ends in
/// the application's error box (showApplicationError) instead of ending the program. The
/// event that raised it counts as not handled; the program goes on with the next event.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
