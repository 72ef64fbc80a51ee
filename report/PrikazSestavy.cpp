// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/PrikazSestavy.h"

#include "components/ApplicationErrors.h"
#include "sheet/EF1Canceled.h"
#include "support/Dialogs.h"

// Runs a callback and turns its exceptions into messages. ProvedPrikaz catches whatever derives
// from std::exception, while ProvedDialogListu also reports success.
void ProvedPrikaz(const std::function<void()>& prikaz) {
    try {
        prikaz();
    } catch (const std::exception& e) {
        showApplicationError(e);
    }
}

// Cancelling returns false silently; an EF1Error returns false after a message. Other exceptions
// pass to the caller.
bool ProvedDialogListu(const std::function<void()>& volani, const QString& prefix) {
    try {
        volani();
        return true;
    } catch (const EF1Canceled&) {
        return false;
    } catch (const EF1Error& e) {
        Dialogs::instance().error(prefix + e.message());
        return false;
    }
}
