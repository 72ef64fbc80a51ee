// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/formhled.h"

#include "report/search/SearchCondition.h"

#include "components/ApplicationErrors.h"
#include "components/DialogKeys.h"
#include "components/TKvEdit.h"
#include "components/TKvRadioGroup.h"
#include "components/TKvReal.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Builds the find dialog and carries a SearchCondition into its controls and back. A caller fills
// it with load, shows it and, once it is confirmed, takes the result with store; confirming alone
// changes no condition. The radio group decides which of the two input groups is visible, yet load
// and store handle the values of both, so the hidden one keeps its contents. An event filter on
// the lower bound fills in a zero upper bound when the focus leaves it.
constexpr int MaxTextLength = 25;

// Four decimals match the resolution of the bounds, which are compared as counts of 1/10000.
TKvReal* boundField(const char* name, QWidget* parent) {
    auto* field = new TKvReal(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setDecimalPlaces(4);
    return field;
}
} // namespace

TFormHledej::TFormHledej(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FormHledej"));
    setWindowTitle(QStringLiteral("Hledání"));

    RadioGroup1 = new TKvRadioGroup(QStringLiteral("Volba hledání"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setItems({QStringLiteral("Hledej číslo"), QStringLiteral("Hledej text")});
    RadioGroup1->setItemIndex(0);

    GroupBox1 = new QGroupBox(QStringLiteral("Zadej  čísla"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label1 = new QLabel(QStringLiteral("Od"), GroupBox1);
    Field1 = boundField("Field1", GroupBox1);
    Label2 = new QLabel(QStringLiteral("Do"), GroupBox1);
    Field2 = boundField("Field2", GroupBox1);
    auto* numbers = new QGridLayout(GroupBox1);
    numbers->addWidget(Label1, 0, 0);
    numbers->addWidget(Field1, 0, 1);
    numbers->addWidget(Label2, 1, 0);
    numbers->addWidget(Field2, 1, 1);

    GroupBox3 = new QGroupBox(QStringLiteral("Zadání hodnoty"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    Label3 = new QLabel(QStringLiteral("Zadej text"), GroupBox3);
    OField1 = new TKvEdit(GroupBox3);
    OField1->setObjectName(QStringLiteral("OField1"));
    OField1->setMaxLength(MaxTextLength);
    CheckBox1 = new QCheckBox(QStringLiteral("Nerozlišovat velká a malá písmena"), GroupBox3);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto* text = new QVBoxLayout(GroupBox3);
    text->addWidget(Label3);
    text->addWidget(OField1);
    text->addWidget(CheckBox1);
    // Item 0 was chosen before the signal is connected below, so RadioGroup1Click has not run yet
    // and the starting state has to be set by hand.
    GroupBox3->setVisible(false);

    ChSkryjRadek = new QCheckBox(QStringLiteral("Skrýt neoznačené řádky"), this);
    ChSkryjRadek->setObjectName(QStringLiteral("ChSkryjRadek"));
    // Neither load nor store touches this box: a caller that offers hiding of rows shows it and
    // reads it through the public member.
    ChSkryjRadek->setVisible(false);

    BitBtn1 = new QPushButton(QStringLiteral("&Hledat"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Storno"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormHledej::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(RadioGroup1, &TKvRadioGroup::ItemIndexChanged, this, &TFormHledej::RadioGroup1Click);
    // Losing the focus arrives as an event of the field, so the dialog watches it through
    // eventFilter.
    Field1->installEventFilter(this);

    // The two groups take the same place; one of them is shown.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup1);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox3);
    layout->addWidget(ChSkryjRadek);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    // Ties the window to the layout's size hint, so it resizes itself when one group replaces the
    // other.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* keys = new DialogKeys(*this);
    keys->setF3Cancels(false);
}

void TFormHledej::load(const SearchCondition& condition) {
    Field1->NastavCastku(condition.HledatOd);
    Field2->NastavCastku(condition.HledatDo);
    OField1->setText(condition.HledanyText);
    RadioGroup1->setItemIndex(condition.VolbaHledani);
    CheckBox1->setChecked(condition.NerozlisovatVelikost);
    // Called directly so that the visible group is right even if setting the index changed nothing
    // and sent no signal.
    RadioGroup1Click();
}

void TFormHledej::store(SearchCondition& condition) {
    // Both bounds are read before any is stored: a bad number changes nothing.
    const Amount from = Field1->Castka();
    const Amount to = Field2->Castka();
    condition.HledatOd = from;
    condition.HledatDo = to;
    condition.HledanyText = OField1->text();
    // An index other than 1, "nothing selected" included, counts as the number search, the same
    // rule RadioGroup1Click uses for showing the groups.
    condition.VolbaHledani =
        RadioGroup1->ItemIndex() == 1 ? SearchCondition::Text : SearchCondition::Numbers;
    condition.NerozlisovatVelikost = CheckBox1->isChecked();
}

void TFormHledej::RadioGroup1Click() {
    const bool numbers = RadioGroup1->ItemIndex() != 1;
    GroupBox1->setVisible(numbers);
    GroupBox3->setVisible(!numbers);
}

// Zero in "Do" stands for "not filled in". With "Od" 5 and "Do" 0 the range becomes 5 to 5, a
// search for one amount; with "Do" 8 it stays 5 to 8. Castka raises an error for a text that is no
// number, which eventFilter catches.
void TFormHledej::Field1Exit() {
    if (Field2->Castka() == Amount())
        Field2->NastavCastku(Field1->Castka());
}

void TFormHledej::BitBtn1Click() {
    accept();
}

bool TFormHledej::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Field1 && event->type() == QEvent::FocusOut) {
        // Caught here because an exception must not escape from an event handler into Qt's event
        // loop.
        try {
            Field1Exit();
        } catch (const std::exception& e) {
            // A text that is no number now reads "0"; say why, as the field would.
            showApplicationError(e);
        }
    }
    // The event goes on to the field: returning true would keep Field1 from handling its own loss
    // of focus.
    return QDialog::eventFilter(watched, event);
}
