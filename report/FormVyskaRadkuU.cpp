// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FormVyskaRadkuU.h"

#include "components/DialogKeys.h"
#include "components/TKvReal.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// Offers two heights, each a check box with a numeric field below it, and lets the box switch its
// field on and off. The constructor sets a starting state in which the base height can be edited
// and the current row's height cannot. From then on the two click handlers copy the state of a box
// to its field. The dialog stores no result of its own: the caller reads the boxes and fields
// after it closes.
TFormVyskaRadku::TFormVyskaRadku(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FormVyskaRadku"));
    setWindowTitle(QStringLiteral("Nastavení výšky řádku"));

    CheckBox2 = new QCheckBox(QStringLiteral("Změnit základní výšku řádku"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    // The field of this box is left enabled, as widgets are by default, so box and field agree
    // from the start.
    CheckBox2->setChecked(true);
    Label1 = new QLabel(QStringLiteral("Základní výška řádku v mm"), this);
    OvcDefVyska = new TKvReal(this);
    OvcDefVyska->setObjectName(QStringLiteral("OvcDefVyska"));

    CheckBox1 = new QCheckBox(QStringLiteral("Změnit  výšku aktuálního řádku"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Label2 = new QLabel(QStringLiteral("Výška akuálního řádku v mm"), this);
    OVCVyska = new TKvReal(this);
    OVCVyska->setObjectName(QStringLiteral("OVCVyska"));
    // Matches CheckBox1, which starts unchecked; no handler runs during construction to bring the
    // two into line.
    OVCVyska->setEnabled(false);

    const F2F3Buttons okCancel = addF2F3Buttons(*this);
    BitBtn1 = okCancel.ok;
    BitBtn2 = okCancel.cancel;
    // clicked is emitted for the user's clicks but not for setChecked(). Code that changes a box
    // itself must also call the handler, or the field keeps its old enabled state.
    connect(CheckBox1, &QCheckBox::clicked, this, &TFormVyskaRadku::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TFormVyskaRadku::CheckBox2Click);

    auto* grid = new QGridLayout(this);
    grid->addWidget(CheckBox2, 0, 0, 1, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(OvcDefVyska, 1, 1);
    grid->addWidget(CheckBox1, 2, 0, 1, 2);
    grid->addWidget(Label2, 3, 0);
    grid->addWidget(OVCVyska, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    grid->addLayout(buttons, 4, 0, 1, 2);
    // Ties the dialog's size to what the layout asks for, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

// Reads the box rather than toggling the field, so calling it again does no harm.
void TFormVyskaRadku::CheckBox1Click() {
    OVCVyska->setEnabled(CheckBox1->isChecked());
}

void TFormVyskaRadku::CheckBox2Click() {
    OvcDefVyska->setEnabled(CheckBox2->isChecked());
}
