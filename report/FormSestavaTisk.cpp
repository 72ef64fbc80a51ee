// SPDX-License-Identifier: GPL-3.0-or-later
// TFormSestava: page set-up and printing.
#include "report/FormSestavaU.h"

#include "report/FormTextTiskU.h"
#include "report/ViewerCommands.h"
#include "report/core/PageSetup.h"
#include "report/core/SheetDialog.h"
#include "report/formnastv.h"

#include "sheet/TF1Book.h"
#include "sheet/print/PrinterPrint.h"
#include "support/Dialogs.h"

void TFormSestava::SBNastavStranuClick() {
    runCommand([this] {
        TFormNastavSes dialog(this);
        // The dialog works on its own copy of the values, joined from the book and the text print
        // settings. They are stored back to both only on OK, so a cancel changes neither.
        dialog.fill(PageSetup::read(*c1, state().textPrint));
        if (Dialogs::instance().run(dialog) == QDialog::Accepted)
            dialog.values().store(*c1, state().textPrint);
    });
}

void TFormSestava::SBTiskClick() {
    runCommand([this] { runSheetDialog([this] { c1->PrintSheet(true); }); });
}

void TFormSestava::Tisknioznenouoblast1Click() {
    runCommand([this] {
        runSheetDialog(
            [this] {
                // The area must be set before printing starts. Both steps sit in one callback, so
                // runSheetDialog covers an error in either of them.
                c1->SetPrintAreaToSelection();
                c1->PrintSheet(true);
            },
            QStringLiteral("?Chyba: "));
    });
}

void TFormSestava::Nastavtiskrnu1Click() {
    runCommand([] { PrinterPrint::setup(); });
}

void TFormSestava::Textovtisk1Click() {
    runCommand([this] {
        // The dialog changes the settings and prints by itself when OK is pressed, so its result
        // needs no check here.
        TFormTextTisk dialog(state().textPrint, *c1, this);
        Dialogs::instance().run(dialog);
    });
}
