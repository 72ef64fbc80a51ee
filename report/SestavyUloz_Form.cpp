// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/SestavyUloz_Form.h"

#include "components/KvObrazky.h"
#include "components/TKvSpeed.h"
#include "support/Klavesy.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
TKvSpeed* tlacitko(QWidget* parent, const char* name, const QString& text, const char* obrazek) {
    auto* button = new TKvSpeed(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setATitulek(TNadpisy::tVlastni);
    button->setText(text);
    button->setIcon(KvObrazky::obrazek(QString::fromLatin1(obrazek)));
    button->setMinimumWidth(260);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}
} // namespace

TSestavyUloz_F::TSestavyUloz_F(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("SestavyUloz_F"));
    setWindowTitle(QStringLiteral("Dotaz"));

    Label1 = new QLabel(QStringLiteral("Přejete si"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    Label1->setFont(font);

    KvSpeed1 = tlacitko(this, "KvSpeed1", QStringLiteral("&Zavřít sestavu"), "tZavrit");
    KvSpeed2 = tlacitko(this, "KvSpeed2", QStringLiteral("Zavřít sestavu a &uložit do historie"),
                        "tUlozit");
    KvSpeed2->setHint(QStringLiteral("Uložit záznam"));
    KvSpeed2->setShowHint(true);
    KvSpeed3 = tlacitko(this, "KvSpeed3", QStringLiteral("Pokračovat v prohlížení"), "tDalsi");
    connect(KvSpeed1, &QToolButton::clicked, this, [this] { done(Zavrit); });
    connect(KvSpeed2, &QToolButton::clicked, this, [this] { done(UlozitAZavrit); });
    connect(KvSpeed3, &QToolButton::clicked, this, [this] { done(Pokracovat); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(KvSpeed1);
    layout->addWidget(KvSpeed2);
    layout->addWidget(KvSpeed3);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TSestavyUloz_F::SkryjHistorii(bool skryt) {
    KvSpeed2->setVisible(!skryt);
}

void TSestavyUloz_F::keyPressEvent(QKeyEvent* event) {
    if (JeEnter(event->key())) {
        done(Zavrit);
        return;
    }
    QDialog::keyPressEvent(event);
}
