// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FormVysledekU.h"

#include "report/totals/SelectionTotals.h"

#include "components/DialogKeys.h"
#include "components/KvPictures.h"
#include "components/TKvReal.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

// Shows five totals in rows built from one table and lets the user pick one of them. The
// constructor creates the widgets, fill puts the values in, and enableSending decides whether
// picking is possible. All five row buttons share the slot SBPocClick, which finds the pressed
// one, keeps its field's text in TextProKalkulacku and closes the dialog. The caller reads that
// text after the dialog ends with Accepted.
TFormVysledek::TFormVysledek(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FormVysledek"));
    setWindowTitle(QStringLiteral("Výsledek "));
    auto* grid = new QGridLayout(this);
    // Each row carries the addresses of two members, so the loop can store the widgets it creates.
    // A new row also needs its pair in SBPocClick and its button in enableSending.
    const struct {
        const char* field;
        const char* button;
        const char* label;
        TKvReal** fieldMember;
        QToolButton** buttonMember;
    } rows[] = {
        {"Epoc", "SBPoc", "Počet položek", &Epoc, &SBPoc},
        {"Esum", "SBSum", "Suma", &Esum, &SBSum},
        {"Epru", "SBPru", "Průměr", &Epru, &SBPru},
        {"Emax", "SBMax", "Maximální hodnota", &Emax, &SBMax},
        {"Emin", "SBMin", "Minimální hodnota", &Emin, &SBMin},
    };
    int line = 0;
    for (const auto& r : rows) {
        auto* field = new TKvReal(this);
        field->setObjectName(QString::fromLatin1(r.field));
        field->setDecimalPlaces(2);
        field->setReadOnly(true);
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(r.button));
        button->setToolTip(QStringLiteral("Pošli hodnotu do kalkulačky"));
        button->setIcon(KvPictures::picture(QStringLiteral("tKalkulacka")));
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, &TFormVysledek::SBPocClick);
        // The labels hold Czech letters, so they are read as UTF-8; the object names are plain
        // ASCII, for which Latin-1 will do.
        grid->addWidget(new QLabel(QString::fromUtf8(r.label), this), line, 0);
        grid->addWidget(field, line, 1);
        grid->addWidget(button, line, 2);
        *r.fieldMember = field;
        *r.buttonMember = button;
        ++line;
    }
    BitBtn1 = new QPushButton(QStringLiteral("Storno"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    // After the loop line is 5, the first free row, and the button spans all three columns.
    grid->addWidget(BitBtn1, line, 0, 1, 3, Qt::AlignHCenter);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    auto* keys = new DialogKeys(*this);
    keys->setArrows(true);
    keys->setF2Button(BitBtn1);
}

void TFormVysledek::fill(const SelectionTotals& totals) {
    Epoc->NastavCastku(Amount::fromInteger(totals.count));
    Esum->NastavCastku(totals.sum);
    // With a count of 0 there is no average to show, so the field is left as it was; the other
    // four are written regardless.
    if (totals.count > 0)
        Epru->NastavCastku(totals.average);
    Emax->NastavCastku(totals.maximum);
    Emin->NastavCastku(totals.minimum);
}

void TFormVysledek::enableSending(bool enabled) {
    for (QToolButton* b : {SBPoc, SBSum, SBPru, SBMax, SBMin})
        b->setEnabled(enabled);
}

void TFormVysledek::SBPocClick() {
    // sender() is null when the slot is called directly rather than by a signal. No pair matches
    // then, and the text stays unchanged although the dialog still closes.
    const QObject* pressed = sender();
    const std::pair<QToolButton*, TKvReal*> pairs[] = {
        {SBPoc, Epoc}, {SBSum, Esum}, {SBPru, Epru}, {SBMax, Emax}, {SBMin, Emin}};
    // Takes the text as the field displays it, not the amount that fill received.
    for (const auto& [button, field] : pairs)
        if (pressed == button)
            TextProKalkulacku = field->text();
    accept();
}
