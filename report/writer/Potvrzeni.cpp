// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/Potvrzeni.h"

#include "support/Dialogs.h"

// True only for Yes; any other answer from the dialog counts as a refusal.
bool Potvrzeni(const QString& text) {
    return Dialogs::instance().question(text, Dialogs::Yes, QStringLiteral("Potvrzení")) ==
           Dialogs::Yes;
}
