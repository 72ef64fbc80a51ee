// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FormSestavaU.h"

#include "report/FormVyskaRadkuU.h"
#include "report/SestavyUloz_Form.h"
#include "report/ViewerCommands.h"
#include "report/core/SheetDialog.h"
#include "report/core/Units.h"
#include "report/templates/FrozenPanes.h"
#include "report/templates/ReportTemplates.h"
#include "report/writer/Confirmation.h"
#include "report/writer/ReportHistory.h"
#include "report/writer/SelectionTotal.h"
#include "report/writer/ViewingSetup.h"

#include "components/ApplicationErrors.h"
#include "components/TKvReal.h"
#include "components/WaitCursor.h"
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
// The viewer constructed last, not owned; its destructor clears the pointer.
TFormSestava* s_current = nullptr;

/// Twips as whole millimetres at 25 to the inch, as the row-height dialog shows them.
int twipsToDialogMm(int twips) {
    // Dividing by 1440.0 keeps the fraction that integer division would lose. 1440 twips give 25
    // and 288 give 5; 720 give 12.5, a tie that goes to the even 12.
    return Units::roundHalfEven(twips / 1440.0 * 25);
}
} // namespace

// c1 must exist before m_report and m_files, which are built on it; the order of declaration in
// the class ensures that. As a child of the dialog c1 is deleted by QDialog, after those members
// are gone.
TFormSestava::TFormSestava(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      c1(new TF1Book(this)), m_report(*c1), m_files(*c1, this) {
    setObjectName(QStringLiteral("FormSestava"));
    setWindowTitle(QStringLiteral("Sestava"));
    c1->setObjectName(QStringLiteral("c1"));
    makeMenus();
    makePanels();
    // Needs the labels of the status bar, so it has to follow makePanels.
    setPanel(0, QStringLiteral("Prohlížení"));
    setWindowState(Qt::WindowMaximized);
    // The wait cursor lasts exactly as long as the work that m_files hands over, and goes away
    // even when the work throws.
    m_files.setWaiting([](const std::function<void()>& work) {
        WaitCursor wait;
        work();
    });
    // Uses the template box, the spin boxes and the menu actions, so it comes after the menus and
    // the panels.
    createTemplates();
    s_current = this;
}

TFormSestava::~TFormSestava() {
    // If a viewer created later has taken over the pointer, the end of this one must not clear it.
    if (s_current == this)
        s_current = nullptr;
}

TFormSestava* TFormSestava::AktualniSestava() {
    return s_current;
}

void TFormSestava::showModally() {
    // All preparation, the default template included, is done before the window appears.
    FormShow();
    // Without a window manager a maximised window keeps its size: fill the screen anyway.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    Dialogs::instance().run(*this);
}

QString TFormSestava::panel(int index) const {
    // The index is not checked; it must be 0, 1 or 2.
    return m_panels[index]->text();
}

void TFormSestava::setPanel(int index, const QString& text) {
    m_panels[index]->setText(text);
}

QAction* TFormSestava::action(const QString& name) const {
    return findChild<QAction*>(name);
}

void TFormSestava::FormShow() {
    // Has to come before startTemplates, which saves the report in the state left here as its
    // first template.
    prepareForViewing(m_report);
    // The search condition is reset at each showing, so find next has a defined condition even
    // before the first search dialog.
    m_search.VolbaHledani = 0;
    m_search.NerozlisovatVelikost = true;
    startTemplates();
}

void TFormSestava::Konec1Click() {
    reject();
}

// QDialog sends both Esc and the close box here, and Konec1Click calls it too, so one override
// puts the question before each of these ways out. Only SaveAndClose and Close end the dialog; any
// other result keeps the viewer open.
void TFormSestava::reject() {
    TSestavyUloz_F question(this);
    // Without AliasHistorie there is no place to save to, so the history choice is hidden.
    question.hideHistory(state().AliasHistorie.isEmpty());
    const int result = Dialogs::instance().run(question);
    if (result == TSestavyUloz_F::SaveAndClose) {
        try {
            UlozDoHistorie();
        } catch (const std::exception& e) {
            // A failed save is shown and the viewer stays open, so the report is not lost and the
            // user can try again or close without saving.
            showApplicationError(e);
            return;
        }
    } else if (result != TSestavyUloz_F::Close) {
        return;
    }
    // The base class must be named: a plain reject() would call this method again and repeat the
    // question.
    QDialog::reject();
}

void TFormSestava::UlozDoHistorie() {
    ReportHistory::save(*c1, state().AliasHistorie, state().JmenoSestavy, state().CisloSestavy,
                        QDateTime::currentDateTime());
}

void TFormSestava::SpeedButton4Click() {
    runCommand([this] { m_files.SpeedButton4Click(); });
}

void TFormSestava::SpeedButton5Click() {
    runCommand([this] { m_files.SpeedButton5Click(); });
}

void TFormSestava::Ulojakotext1Click() {
    runCommand([this] { m_files.Ulojakotext1Click(); });
}

void TFormSestava::Excel1Click() {
    runCommand([this] { m_files.Excel1Click(); });
}

void TFormSestava::SBPovolEditClick() {
    runCommand([this] {
        // Switches between viewing and editing. The panel text is then taken from the book's new
        // state, so the two cannot drift apart.
        c1->SetEnableProtection(!c1->EnableProtection());
        setPanel(0,
                 c1->EnableProtection() ? QStringLiteral("Prohlížení") : QStringLiteral("Editace"));
    });
}

void TFormSestava::Zpisprohlenbloku1Click() {
    runCommand([this] {
        // Tested first, so in editing mode the question is not even asked. The unlocked cells can
        // be edited while the rest of the sheet stays protected.
        if (c1->EnableProtection() &&
            askConfirmation(QStringLiteral("Přejete si umožnit editaci označené oblasti")))
            c1->SetSelectionLocked(false, false);
    });
}

void TFormSestava::SBSkryjSloupecClick() {
    runCommand([this] {
        // Protection is lifted for the hiding and then put back as it was, not simply switched on,
        // so editing mode survives. A "no" to the question also passes through the restoring line.
        const bool wasProtected = c1->EnableProtection();
        c1->SetEnableProtection(false);
        if (Dialogs::instance().question(QStringLiteral("Přejete si zrušit sloupce ?")) ==
            Dialogs::Yes) {
            int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
            c1->GetSelectionRange(0, row1, col1, row2, col2);
            // A selection of one cell stands for the column of the active cell. A wider one hides
            // each of its columns: from column 2 to 4 that is 2, 3 and 4.
            if (row1 == row2 && col1 == col2)
                col1 = col2 = c1->Col();
            for (int col = col1; col <= col2; ++col)
                c1->SetColumnHidden(col, true);
        }
        c1->SetEnableProtection(wasProtected);
    });
}

void TFormSestava::Obnovenzruenchslopc1Click() {
    runCommand([this] {
        if (askConfirmation(QStringLiteral("Obnovit sloupce")))
            m_report.restoreWidths();
    });
}

void TFormSestava::SBZmenFontClick() {
    runCommand([this] {
        // Cancelling the font dialog ends the command before anything is written or any width
        // restored.
        if (!runSheetDialog([this] { c1->ChooseDefaultFont(); }))
            return;
        QString font;
        int twentieths = 0;
        // The font is read back from the book, which holds the user's choice, and is written to
        // the templates only while they are in use.
        c1->GetDefaultFont(font, twentieths);
        if (m_templatesOn)
            ReportTemplates::writeBaseFont(state().JmenoSestavy, font, twentieths);
        m_report.restoreWidths();
    });
}

void TFormSestava::Nastavfontzvolenoblasti1Click() {
    runSheetDialog([this] { c1->ChooseSelectionFont(); });
}

void TFormSestava::SBNastavVyskuClick() {
    runCommand([this] {
        TFormVyskaRadku dialog(this);
        // Both heights are shown in the unit of twipsToDialogMm, and the numbers go to m_report in
        // that same unit. A change of the factor must be made on both sides.
        dialog.OVCVyska->NastavCeleCislo(twipsToDialogMm(c1->RowHeight(c1->Row())));
        dialog.OvcDefVyska->NastavCeleCislo(twipsToDialogMm(state().VyskaRadkuDefault));
        if (Dialogs::instance().run(dialog) != QDialog::Accepted)
            return;
        // The two boxes are independent: either height, both or neither may be set, and with both
        // ticked the row height is set first.
        if (dialog.CheckBox1->isChecked())
            m_report.NastavVyskuRadku(dialog.OVCVyska->CeleCislo());
        if (dialog.CheckBox2->isChecked())
            m_report.NastavZakladniVyskuRadku(dialog.OvcDefVyska->CeleCislo());
    });
}

void TFormSestava::SESestavaChange() {
    runCommand([this] { c1->SetViewScale(SESestava->value()); });
}

void TFormSestava::SEFixSloupChange() {
    runCommand([this] { c1->SetFixedCols(SEFixSloup->value()); });
}

// Runs for the user's changes and also when a template sets the box through SpinBoxPanes, which is
// how a template freezes rows.
void TFormSestava::SEFixRadekChange() {
    runCommand([this] { c1->SetFixedRows(SEFixRadek->value()); });
}

// Reads the total anew at each change of the selection, so panel 1 needs no updating by the
// commands that move the cursor.
void TFormSestava::c1SelChange() {
    runCommand([this] { setPanel(1, SelectionTotal::Text(*c1)); });
}
