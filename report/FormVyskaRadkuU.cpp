// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FormVyskaRadkuU.h"

#include "components/DialogKeys.h"
#include "components/TKvReal.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TFormVyskaRadku::TFormVyskaRadku(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FormVyskaRadku"));
    setWindowTitle(QStringLiteral("Nastavení výšky řádku"));

    CheckBox2 = new QCheckBox(QStringLiteral("Změnit základní výšku řádku"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    Label1 = new QLabel(QStringLiteral("Základní výška řádku v mm"), this);
    OvcDefVyska = new TKvReal(this);
    OvcDefVyska->setObjectName(QStringLiteral("OvcDefVyska"));

    CheckBox1 = new QCheckBox(QStringLiteral("Změnit  výšku aktuálního řádku"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Label2 = new QLabel(QStringLiteral("Výška akuálního řádku v mm"), this);
    OVCVyska = new TKvReal(this);
    OVCVyska->setObjectName(QStringLiteral("OVCVyska"));
    OVCVyska->setEnabled(false);

    BitBtn1 = new QPushButton(QStringLiteral("OK - F2"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Storno - F3"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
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
    grid->setSizeConstraint(QLayout::SetFixedSize);

    auto* keys = new DialogKeys(*this);
    keys->setArrows(true);
    keys->setF2Button(BitBtn1);
}

void TFormVyskaRadku::CheckBox1Click() {
    OVCVyska->setEnabled(CheckBox1->isChecked());
}

void TFormVyskaRadku::CheckBox2Click() {
    OvcDefVyska->setEnabled(CheckBox2->isChecked());
}
