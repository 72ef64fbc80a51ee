// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/ApplicationErrors.h"

#include "support/Dialogs.h"
#include "support/Error.h"

#include <QGuiApplication>

// Turns an exception into a message box request with a single OK button and passes it to the
// shared Dialogs instance to be shown.
void showApplicationError(const std::exception& error) {
    Dialogs::Message box;
    box.caption = QGuiApplication::applicationDisplayName();
    box.text = errorMessage(error);
    box.buttons = Dialogs::Buttons::Ok;
    box.icon = Dialogs::Icon::Error;
    box.defaultButton = Dialogs::Ok;
    Dialogs::instance().message(box);
}
