// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FormVychoziU.h"

#include "components/DialogKeys.h"
#include "components/TKvRadioGroup.h"
#include "components/TLabel3D.h"

#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// Builds a modal choice of one name from a list and hands the choice back as text. The constructor
// makes the widgets with an empty radio group, so setTemplates must run before the dialog is of
// use; chosen then reads the radio group directly, with no copy of the selection kept. The radio
// group is thus the only state that the two methods share.
TFormVychozi::TFormVychozi(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FormVychozi"));
    setWindowTitle(QStringLiteral("Výchozí předloha"));

    Label3D1 = new TLabel3D(QStringLiteral("Označte předlohu, která se zobrazí po spuštění"), this);
    Label3D1->setObjectName(QStringLiteral("Label3D1"));
    QFont bold = Label3D1->font();
    bold.setBold(true);
    Label3D1->setFont(bold);
    QPalette red = Label3D1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label3D1->setPalette(red);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFixedSize(220, 200);
    RadioGroup1 = new TKvRadioGroup(ScrollBox1);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    ScrollBox1->setWidget(RadioGroup1);
    // Without this the radio group would keep its own width instead of following the box.
    ScrollBox1->setWidgetResizable(true); // the width follows the box, the height the items

    const F2F3Buttons buttons = addF2F3Buttons(*this);
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label3D1, 0, 0, 1, 2);
    // The box spans rows 1 to 3 while the buttons take rows 1 and 2; the stretch on row 3 takes up
    // the spare height, so the buttons stay at the top.
    grid->addWidget(ScrollBox1, 1, 0, 3, 1);
    grid->addWidget(BitBtn1, 1, 1);
    grid->addWidget(BitBtn2, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormVychozi::setTemplates(const QStringList& names, const QString& current) {
    RadioGroup1->setItems(names);
    // The fixed height keeps the box from squeezing the group, so a long list scrolls: 3 names
    // give 76 pixels, 11 give 212, more than the box's 200.
    RadioGroup1->setFixedHeight(17 * static_cast<int>(names.size()) + 25);
    // Must follow setItems, as the index counts in the new list. A name that is missing gives -1,
    // and of equal names the first is checked.
    RadioGroup1->setItemIndex(static_cast<int>(names.indexOf(current)));
}

QString TFormVychozi::chosen() const {
    const int index = RadioGroup1->ItemIndex();
    // The test keeps a negative index, meaning that nothing is checked, away from at().
    return index >= 0 ? RadioGroup1->Items().at(index) : QString();
}
