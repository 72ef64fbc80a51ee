// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/Confirmation.h"

#include "support/Dialogs.h"

// Only a Yes counts as consent; any other answer from the dialog gives false.
bool askConfirmation(const QString& text) {
    return Dialogs::instance().question(text, Dialogs::Yes, QStringLiteral("Potvrzení")) ==
           Dialogs::Yes;
}
