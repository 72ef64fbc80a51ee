// SPDX-License-Identifier: GPL-3.0-or-later
// TFormSestava: report templates — the template box, saving, deleting, choosing the
// default, and the template start-up when the viewer is shown.
#include "report/FormSestavaU.h"

#include "report/FormVychoziU.h"
#include "report/ViewerCommands.h"
#include "report/templates/FrozenPanes.h"
#include "report/templates/ReportTemplates.h"
#include "report/writer/Confirmation.h"

#include "sheet/view/SheetView.h"

#include "support/Dialogs.h"
#include "support/Error.h"

#include <QAction>
#include <QComboBox>
#include <QSpinBox>

namespace {

/// The frozen panes as the viewer's spin boxes hold them; setting a box freezes the rows
/// or columns through its change handler.
class SpinBoxPanes : public FrozenPanes {
public:
    // Keeps references only, so both spin boxes must outlive this object. They do in the viewer:
    // m_panes is destroyed as a member before QDialog deletes its child widgets.
    SpinBoxPanes(QSpinBox& rows, QSpinBox& cols) : m_rows(rows), m_cols(cols) {}
    int rows() const override { return m_rows.value(); }
    int cols() const override { return m_cols.value(); }
    // QSpinBox limits the number to the range of the box and signals only a real change, so
    // setting the value already shown does not run the handler.
    void setRows(int rows) override { m_rows.setValue(rows); }
    void setCols(int cols) override { m_cols.setValue(cols); }

private:
    QSpinBox& m_rows;
    QSpinBox& m_cols;
};

/// The menu commands of the templates.
const char* const TemplateCommands[] = {"Pidejpedlohutisku1", "Smapedlohutisku1",
                                        "Nastavvchozpedlohu1"};

} // namespace

void TFormSestava::createTemplates() {
    // The panes come first because ReportTemplates is given a reference to them. The member order
    // in the class matches: m_templates is destroyed before m_panes.
    m_panes = std::make_unique<SpinBoxPanes>(*SEFixRadek, *SEFixSloup);
    m_templates = std::make_unique<ReportTemplates>(m_report, *m_panes);
    // QComboBox sends activated only for a choice by the user, not for setCurrentIndex. Filling
    // the box therefore applies nothing, and code that changes the choice calls CBPredlohaClick
    // itself.
    connect(CBPredloha, &QComboBox::activated, this, &TFormSestava::CBPredlohaClick);
    // A sheet added with the page set-up refreshes the default shown.
    m_report.setAfterSheetAdded([this] {
        // While the report is being built the templates are still off, so sheets added then do not
        // look up a default.
        if (m_templatesOn)
            runCommand([this] { NactiVychoziPredlohu(); });
    });
    enableTemplates(false);
}

// Keeps the flag, the box and the menu commands in step. Each name in TemplateCommands must belong
// to an existing action, since action() returns nullptr for an unknown name and the result is used
// at once.
void TFormSestava::enableTemplates(bool on) {
    m_templatesOn = on;
    CBPredloha->setEnabled(on);
    for (const char* name : TemplateCommands)
        action(QString::fromLatin1(name))->setEnabled(on);
}

// Begins with templates off and turns them on only when the template file has been written and
// read without an error. A report without a name hides the template panel and leaves the file
// alone.
void TFormSestava::startTemplates() {
    enableTemplates(false);
    const bool named = !state().JmenoSestavy.isEmpty();
    pnlpredlohy->setVisible(named);
    if (!named)
        return;
    try {
        // Written before any template is applied, so that it holds the report as built, and before
        // names() is read, so that the box offers it.
        m_templates->ZapisPredlohu(ReportTemplates::Original);
        fillTemplateBox(m_templates->names(), QString());
        NactiVychoziPredlohu();
    } catch (const std::exception& e) {
        // Without its template file the report still shows, without templates.
        pnlpredlohy->hide();
        Dialogs::instance().error(QStringLiteral("Předlohy sestavy nelze použít.") + u'\r' +
                                  errorMessage(e));
        return;
    }
    // Reached only on success. After a failure m_templatesOn stays false, which also keeps
    // SBZmenFontClick from writing the base font.
    enableTemplates(true);
    // Filled a second time because the default is known only now; CBPredlohaClick then applies
    // whatever the box shows.
    fillTemplateBox(m_templates->names(), state().VychoziPredloha);
    CBPredlohaClick();
    setPanel(2, state().VychoziPredloha);
}

void TFormSestava::fillTemplateBox(const QStringList& names, const QString& selected) {
    CBPredloha->clear();
    CBPredloha->addItems(names);
    // An exact match wins over one that differs in case: with "Souhrn" and "souhrn" in the list,
    // "souhrn" selects the second. Only without an exact match does the fallback ignore case, and
    // if that fails too, findText gives -1 and nothing is selected.
    const int exact = CBPredloha->findText(selected, Qt::MatchExactly | Qt::MatchCaseSensitive);
    CBPredloha->setCurrentIndex(exact >= 0 ? exact
                                           : CBPredloha->findText(selected, Qt::MatchFixedString));
}

void TFormSestava::colourTemplateBox(bool isDefault) {
    QPalette palette = CBPredloha->palette();
    const QColor colour = isDefault ? QColor(Qt::red) : QColor(Qt::black);
    // Which role draws the text of a combo box depends on the style, so all three get the colour.
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
        palette.setColor(role, colour);
    CBPredloha->setPalette(palette);
}

void TFormSestava::NactiVychoziPredlohu() {
    m_templates->NactiVychoziPredlohu();
    setPanel(2, state().VychoziPredloha);
}

void TFormSestava::CBPredlohaClick() {
    runCommand([this] {
        // Black first: if apply() throws, the box does not keep the red of the template chosen
        // before.
        colourTemplateBox(false);
        const QString name = CBPredloha->currentText();
        m_templates->apply(name);
        colourTemplateBox(name == state().VychoziPredloha);
        c1View->setFocus();
    });
}

void TFormSestava::SBNovaPredlClick() {
    runCommand([this] {
        const auto name = Dialogs::instance().input(QStringLiteral("Zadej jméno predlohy"),
                                                    QStringLiteral("Předloha"), QString());
        // A cancelled input has no value and an empty one has no name; both end the command
        // without a message, while a name that is not allowed gets one.
        if (!name || name->isEmpty())
            return;
        if (!ReportTemplates::isAllowedName(*name)) {
            Dialogs::instance().error(QStringLiteral("Nepovolená hodnota"));
            return;
        }
        m_templates->ZapisPredlohu(*name);
        // The box is refilled with the new name selected, so the CBPredlohaClick that follows
        // applies the template just saved.
        fillTemplateBox(m_templates->names(), *name);
        CBPredlohaClick();
    });
}

void TFormSestava::SBSmazPredlClick() {
    runCommand([this] {
        const QString name = CBPredloha->currentText();
        if (name == ReportTemplates::Original) {
            Dialogs::instance().error(QStringLiteral("Tuto předlohu nelze smazat"));
            return;
        }
        if (!askConfirmation(QStringLiteral("Přejet si smazat předlohu \"") + name + u'"'))
            return;
        // remove() returns the names that are left, and the first becomes the choice. value(0)
        // gives an empty string if the list is empty, where at(0) would need an element.
        const QStringList remaining = m_templates->remove(name);
        fillTemplateBox(remaining, remaining.value(0));
        setPanel(2, state().VychoziPredloha);
        CBPredlohaClick();
    });
}

void TFormSestava::SBVychPredlClick() {
    runCommand([this] {
        TFormVychozi dialog(this);
        QStringList items;
        for (int i = 0; i < CBPredloha->count(); ++i)
            items << CBPredloha->itemText(i);
        dialog.setTemplates(items, state().VychoziPredloha);
        // OK without a chosen template counts as a cancel and keeps the present default.
        if (Dialogs::instance().run(dialog) != QDialog::Accepted || dialog.chosen().isEmpty())
            return;
        m_templates->makeDefault(dialog.chosen());
        setPanel(2, state().VychoziPredloha);
        // Applies the template in the box again, not the one chosen as default, and renews its
        // colour. If the box shows A and B becomes the default, A is applied and its text turns
        // black.
        CBPredlohaClick();
    });
}
