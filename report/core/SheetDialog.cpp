// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/core/SheetDialog.h"

#include "sheet/EF1Canceled.h"
#include "support/Dialogs.h"

// Turns the sheet's exceptions into a plain result: cancelling is silent, EF1Error is shown, and
// exceptions of other types reach the caller.
bool runSheetDialog(const std::function<void()>& call, const QString& prefix) {
    try {
        call();
        return true;
    } catch (const EF1Canceled&) {
        return false;
    } catch (const EF1Error& e) {
        Dialogs::instance().error(prefix + e.message());
        return false;
    }
}
