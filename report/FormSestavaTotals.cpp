// SPDX-License-Identifier: GPL-3.0-or-later
// TFormSestava: totals of the selection and the desktop calculator.
#include "report/FormSestavaU.h"

#include "report/FormVysledekU.h"
#include "report/ViewerCommands.h"
#include "report/totals/SelectionTotals.h"

#include "components/WaitCursor.h"
#include "sheet/TF1Book.h"
#include "support/Dialogs.h"

#include <optional>

void TFormSestava::SBSumaClick() {
    runCommand([this] {
        // Held in an optional so that reset() can end the wait cursor before the dialog opens; a
        // plain local would last until the whole command ends.
        std::optional<WaitCursor> wait(std::in_place);
        TFormVysledek dialog(this);
        dialog.fill(SelectionTotals::of(c1->activeSheet()));
        // The window found here is kept while the dialog is open and is the one the value goes to.
        // Without a calculator the sending is disabled in the dialog.
        OknoKalkulacky = DesktopCalculator::find();
        dialog.enableSending(static_cast<bool>(OknoKalkulacky));
        wait.reset();
        if (Dialogs::instance().run(dialog) == QDialog::Accepted)
            DesktopCalculator::send(OknoKalkulacky, dialog.TextProKalkulacku);
    });
}

void TFormSestava::SBKalkulClick() {
    runCommand([this] {
        // Looked up afresh on each call, because the calculator may have been closed or started
        // since. After a start below, OknoKalkulacky stays empty until the next lookup.
        OknoKalkulacky = DesktopCalculator::find();
        if (OknoKalkulacky) {
            DesktopCalculator::activate(OknoKalkulacky);
            return;
        }
        // Started without waiting for it; the next lookup finds its window.
        if (DesktopCalculator::start() == 0)
            Dialogs::instance().information(
                QStringLiteral("Kalkulačku se nepodařilo spustit: není nainstalován žádný z "
                               "programů gnome-calculator, kcalc, galculator, xcalc."));
    });
}
