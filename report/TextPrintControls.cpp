// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/TextPrintControls.h"

#include "components/TKvComboBox.h"
#include "components/TKvRadioGroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

// Creates a set of text-print controls and moves their values to and from a TextPrintSettings.
// createTextPrintControls must come first, since it sets the pointers that the other methods use
// without a check. layOutTextPrintControls then places the controls in a grid of the caller's,
// showTextPrint loads settings into them and readTextPrint collects them again. The two free
// functions give each control its object name and caption.
QCheckBox* namedCheckBox(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

TKvRadioGroup* namedRadioGroup(QWidget* parent, const char* name, const QString& caption,
                               const QStringList& items) {
    auto* group = new TKvRadioGroup(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setItems(items);
    // Checks the first item, so a group has a valid choice even before any settings are shown.
    group->setItemIndex(0);
    return group;
}

// The parent owns the controls, so they must not be used after it is gone. The caption of the
// condensed-print box comes from the caller; the other texts are fixed here.
void TextPrintControls::createTextPrintControls(QWidget* parent, const QString& condensedCaption) {
    CB_PortTiskarny = new TKvComboBox(parent);
    CB_PortTiskarny->setObjectName(QStringLiteral("CB_PortTiskarny"));
    CB_PortTiskarny->addItems({QStringLiteral("lpt1"), QStringLiteral("lpt2"),
                               QStringLiteral("com1"), QStringLiteral("com2")});
    // The position of an item is the value stored in the settings: 0 is "bez diakritiky", 1 "latin
    // 2", 2 "kamenických". Reordering the items would change the meaning of saved settings; the
    // same holds for RG_CPI.
    RG_CestinaTiskarny =
        namedRadioGroup(parent, "RG_CestinaTiskarny", QStringLiteral(" čestina tiskárny "),
                        {QStringLiteral("bez diakritiky"), QStringLiteral("latin 2"),
                         QStringLiteral("kamenických")});
    RG_CPI = namedRadioGroup(
        parent, "RG_CPI", QStringLiteral(" Šířka písma "),
        {QStringLiteral("Neměnit"), QStringLiteral("10 CPI"), QStringLiteral("12 CPI")});
    Ch_KondenzTisk = namedCheckBox(parent, "Ch_KondenzTisk", condensedCaption);
    Ch_StranaPredTisk = namedCheckBox(parent, "Ch_StranaPredTisk",
                                      QStringLiteral("Odstránkovat před tiskem sestavy"));
    Ch_StranaPoTisk =
        namedCheckBox(parent, "Ch_StranaPoTisk", QStringLiteral("Odstránkovat po tisku sestavy"));
}

// Uses rows 0 to 4 and columns 0 and 1, so a caller that adds its own controls to the grid should
// begin at row 5.
void TextPrintControls::layOutTextPrintControls(QGridLayout& grid, QWidget* parent) const {
    grid.addWidget(new QLabel(QStringLiteral("Port tiskárny"), parent), 0, 0);
    grid.addWidget(CB_PortTiskarny, 0, 1);
    grid.addWidget(RG_CestinaTiskarny, 1, 0);
    grid.addWidget(RG_CPI, 1, 1);
    grid.addWidget(Ch_KondenzTisk, 2, 0, 1, 2);
    grid.addWidget(Ch_StranaPredTisk, 3, 0, 1, 2);
    grid.addWidget(Ch_StranaPoTisk, 4, 0, 1, 2);
}

void TextPrintControls::showTextPrint(const TextPrintSettings& settings) {
    // The port is matched by its text, not by position. If the combo box is not editable, a text
    // outside its list leaves the current choice as it was.
    CB_PortTiskarny->setCurrentText(settings.PortTiskarny);
    RG_CestinaTiskarny->setItemIndex(settings.CestinaTiskarny);
    RG_CPI->setItemIndex(settings.CPI);
    Ch_KondenzTisk->setChecked(settings.KondenzTisk);
    Ch_StranaPredTisk->setChecked(settings.StranaPredTisk);
    Ch_StranaPoTisk->setChecked(settings.StranaPoTisk);
}

// The counterpart of showTextPrint: it overwrites the same six fields and leaves anything else in
// settings alone. A setting added to one of the two methods has to be added to the other, or it is
// lost between showing and reading.
void TextPrintControls::readTextPrint(TextPrintSettings& settings) const {
    settings.PortTiskarny = CB_PortTiskarny->currentText();
    settings.CestinaTiskarny = RG_CestinaTiskarny->ItemIndex();
    settings.StranaPredTisk = Ch_StranaPredTisk->isChecked();
    settings.StranaPoTisk = Ch_StranaPoTisk->isChecked();
    settings.KondenzTisk = Ch_KondenzTisk->isChecked();
    settings.CPI = RG_CPI->ItemIndex();
}
