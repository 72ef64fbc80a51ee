// SPDX-License-Identifier: GPL-3.0-or-later
// TFormSestava: page set-up and printing.
#include "report/FormSestavaU.h"

#include "report/FormTextTiskU.h"
#include "report/PrikazSestavy.h"
#include "report/core/PageSetup.h"
#include "report/formnastv.h"

#include "sheet/TF1Book.h"
#include "sheet/print/PrinterPrint.h"
#include "support/Dialogs.h"

void TFormSestava::SBNastavStranuClick() {
    ProvedPrikaz([this] {
        TFormNastavSes dialog(this);
        dialog.fill(PageSetup::read(*c1, stav().TextovyTisk));
        if (Dialogs::instance().run(dialog) == QDialog::Accepted)
            dialog.values().store(*c1, stav().TextovyTisk);
    });
}

void TFormSestava::SBTiskClick() {
    ProvedPrikaz([this] { ProvedDialogListu([this] { c1->PrintSheet(true); }); });
}

void TFormSestava::Tisknioznenouoblast1Click() {
    ProvedPrikaz([this] {
        ProvedDialogListu(
            [this] {
                c1->SetPrintAreaToSelection();
                c1->PrintSheet(true);
            },
            QStringLiteral("?Chyba: "));
    });
}

void TFormSestava::Nastavtiskrnu1Click() {
    ProvedPrikaz([] { PrinterPrint::setup(); });
}

void TFormSestava::Textovtisk1Click() {
    ProvedPrikaz([this] {
        TFormTextTisk dialog(stav().TextovyTisk, *c1, this);
        Dialogs::instance().run(dialog);
    });
}
