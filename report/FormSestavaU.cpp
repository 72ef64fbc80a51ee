// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FormSestavaU.h"

#include "report/FormVyskaRadkuU.h"
#include "report/PrikazSestavy.h"
#include "report/SestavyUloz_Form.h"
#include "report/core/Jednotky.h"
#include "report/writer/HistorieSestav.h"
#include "report/writer/Potvrzeni.h"
#include "report/writer/PripravaProhlizeni.h"
#include "report/writer/SouborPredloh.h"
#include "report/writer/SoucetVyberu.h"

#include "components/ApplicationErrors.h"
#include "components/TKvReal.h"
#include "sheet/TF1Book.h"
#include "sheet/view/SheetView.h"
#include "support/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSpinBox>

namespace {
TFormSestava* s_aktualni = nullptr;

/// The hourglass while a file is read or written, however the work ends.
class PresypaciHodiny {
public:
    PresypaciHodiny() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~PresypaciHodiny() { QApplication::restoreOverrideCursor(); }
    PresypaciHodiny(const PresypaciHodiny&) = delete;
    PresypaciHodiny& operator=(const PresypaciHodiny&) = delete;
};

/// Twips as whole millimetres at 25 to the inch, as the row-height dialog shows them.
int twipyNaMm(int twips) {
    return Jednotky::ZaokrouhliNaSude(twips / 1440.0 * 25);
}
} // namespace

TFormSestava::TFormSestava(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      c1(new TF1Book(this)), m_sestava(*c1), m_soubory(*c1, this) {
    setObjectName(QStringLiteral("FormSestava"));
    setWindowTitle(QStringLiteral("Sestava"));
    c1->setObjectName(QStringLiteral("c1"));
    vytvorNabidku();
    vytvorPanel();
    setPanel(0, QStringLiteral("Prohlížení"));
    setWindowState(Qt::WindowMaximized);
    m_soubory.setCekani([](const std::function<void()>& prace) {
        PresypaciHodiny hodiny;
        prace();
    });
    SouborPredloh::VytvorAdresar();
    s_aktualni = this;
}

TFormSestava::~TFormSestava() {
    if (s_aktualni == this)
        s_aktualni = nullptr;
}

TFormSestava* TFormSestava::AktualniSestava() {
    return s_aktualni;
}

void TFormSestava::ZobrazModalne() {
    FormShow();
    // Without a window manager a maximised window keeps its size: fill the screen anyway.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    Dialogs::instance().run(*this);
}

QString TFormSestava::panel(int index) const {
    return m_panely[index]->text();
}

void TFormSestava::setPanel(int index, const QString& text) {
    m_panely[index]->setText(text);
}

QAction* TFormSestava::akce(const QString& name) const {
    return findChild<QAction*>(name);
}

void TFormSestava::FormShow() {
    PripravProhlizeni(m_sestava);
    m_hledani.VolbaHledani = 0;
    m_hledani.NerozlisovatVelikost = true;
    // Templates are off without a report name; the template start-up comes with templates.
    pnlpredlohy->setVisible(!stav().JmenoSestavy.isEmpty());
    setPanel(2, stav().VychoziPredloha);
}

void TFormSestava::Konec1Click() {
    reject();
}

void TFormSestava::reject() {
    TSestavyUloz_F otazka(this);
    otazka.SkryjHistorii(stav().AliasHistorie.isEmpty());
    const int vysledek = Dialogs::instance().run(otazka);
    if (vysledek == TSestavyUloz_F::UlozitAZavrit) {
        try {
            UlozDoHistorie();
        } catch (const std::exception& e) {
            showApplicationError(e);
            return;
        }
    } else if (vysledek != TSestavyUloz_F::Zavrit) {
        return;
    }
    QDialog::reject();
}

void TFormSestava::UlozDoHistorie() {
    HistorieSestav::Uloz(*c1, stav().AliasHistorie, stav().JmenoSestavy, stav().CisloSestavy,
                         QDateTime::currentDateTime());
}

void TFormSestava::SpeedButton4Click() {
    ProvedPrikaz([this] { m_soubory.SpeedButton4Click(); });
}

void TFormSestava::SpeedButton5Click() {
    ProvedPrikaz([this] { m_soubory.SpeedButton5Click(); });
}

void TFormSestava::Ulojakotext1Click() {
    ProvedPrikaz([this] { m_soubory.Ulojakotext1Click(); });
}

void TFormSestava::Excel1Click() {
    ProvedPrikaz([this] { m_soubory.Excel1Click(); });
}

void TFormSestava::SBPovolEditClick() {
    ProvedPrikaz([this] {
        c1->SetEnableProtection(!c1->EnableProtection());
        setPanel(0,
                 c1->EnableProtection() ? QStringLiteral("Prohlížení") : QStringLiteral("Editace"));
    });
}

void TFormSestava::Zpisprohlenbloku1Click() {
    ProvedPrikaz([this] {
        if (c1->EnableProtection() &&
            Potvrzeni(QStringLiteral("Přejete si umožnit editaci označené oblasti")))
            c1->SetSelectionLocked(false, false);
    });
}

void TFormSestava::SBSkryjSloupecClick() {
    ProvedPrikaz([this] {
        const bool chraneno = c1->EnableProtection();
        c1->SetEnableProtection(false);
        if (Dialogs::instance().question(QStringLiteral("Přejete si zrušit sloupce ?")) ==
            Dialogs::Yes) {
            int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
            c1->GetSelectionRange(0, row1, col1, row2, col2);
            if (row1 == row2 && col1 == col2)
                col1 = col2 = c1->Col();
            for (int col = col1; col <= col2; ++col)
                c1->SetColumnHidden(col, true);
        }
        c1->SetEnableProtection(chraneno);
    });
}

void TFormSestava::Obnovenzruenchslopc1Click() {
    ProvedPrikaz([this] {
        if (Potvrzeni(QStringLiteral("Obnovit sloupce")))
            m_sestava.ObnovSirky();
    });
}

void TFormSestava::SBZmenFontClick() {
    ProvedPrikaz([this] {
        if (!ProvedDialogListu([this] { c1->ChooseDefaultFont(); }))
            return;
        QString font;
        int dvacetiny = 0;
        c1->GetDefaultFont(font, dvacetiny);
        SouborPredloh::ZapisZakladniFont(stav().JmenoSestavy, font, dvacetiny);
        m_sestava.ObnovSirky();
    });
}

void TFormSestava::Nastavfontzvolenoblasti1Click() {
    ProvedDialogListu([this] { c1->ChooseSelectionFont(); });
}

void TFormSestava::SBNastavVyskuClick() {
    ProvedPrikaz([this] {
        TFormVyskaRadku dialog(this);
        dialog.OVCVyska->NastavCeleCislo(twipyNaMm(c1->RowHeight(c1->Row())));
        dialog.OvcDefVyska->NastavCeleCislo(twipyNaMm(stav().VyskaRadkuDefault));
        if (Dialogs::instance().run(dialog) != QDialog::Accepted)
            return;
        if (dialog.CheckBox1->isChecked())
            m_sestava.NastavVyskuRadku(dialog.OVCVyska->CeleCislo());
        if (dialog.CheckBox2->isChecked())
            m_sestava.NastavZakladniVyskuRadku(dialog.OvcDefVyska->CeleCislo());
    });
}

void TFormSestava::SESestavaChange() {
    ProvedPrikaz([this] { c1->SetViewScale(SESestava->value()); });
}

void TFormSestava::SEFixSloupChange() {
    ProvedPrikaz([this] { c1->SetFixedCols(SEFixSloup->value()); });
}

void TFormSestava::SEFixRadekChange() {
    ProvedPrikaz([this] { c1->SetFixedRows(SEFixRadek->value()); });
}

void TFormSestava::c1SelChange() {
    ProvedPrikaz([this] { setPanel(1, SoucetVyberu::Text(*c1)); });
}
