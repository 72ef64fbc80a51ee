// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/SestavyUloz_Form.h"

#include "components/KvPictures.h"
#include "components/TKvSpeed.h"
#include "support/Keys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Asks one question with three buttons and returns the answer as the dialog's result code.
// addButton gives the buttons a common look, and the constructor ties each to done() with its own
// code. hideHistory can take away the middle answer before the dialog is shown, and keyPressEvent
// adds a keyboard shortcut for the first.
TKvSpeed* addButton(QWidget* parent, const char* name, const QString& text, const char* picture) {
    auto* button = new TKvSpeed(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setATitulek(TNadpisy::tVlastni);
    button->setText(text);
    button->setIcon(KvPictures::picture(QString::fromLatin1(picture)));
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

    KvSpeed1 = addButton(this, "KvSpeed1", QStringLiteral("&Zavřít sestavu"), "tZavrit");
    KvSpeed2 = addButton(this, "KvSpeed2", QStringLiteral("Zavřít sestavu a &uložit do historie"),
                         "tUlozit");
    KvSpeed2->setHint(QStringLiteral("Uložit záznam"));
    KvSpeed2->setShowHint(true);
    KvSpeed3 = addButton(this, "KvSpeed3", QStringLiteral("Pokračovat v prohlížení"), "tDalsi");
    connect(KvSpeed1, &QToolButton::clicked, this, [this] { done(Close); });
    // SaveAndClose is neither Accepted nor Rejected, so QDialog emits neither accepted() nor
    // rejected() for it. Callers must compare the result code of exec() and not treat it as a yes
    // or no.
    connect(KvSpeed2, &QToolButton::clicked, this, [this] { done(SaveAndClose); });
    connect(KvSpeed3, &QToolButton::clicked, this, [this] { done(GoOn); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(KvSpeed1);
    layout->addWidget(KvSpeed2);
    layout->addWidget(KvSpeed3);
    // The size follows the layout, so the dialog shrinks when KvSpeed2 is hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TSestavyUloz_F::hideHistory(bool hide) {
    KvSpeed2->setVisible(!hide);
}

// Enter is handled here and not passed on. Other keys go to QDialog, whose Esc rejects the dialog;
// Rejected equals GoOn, so Esc keeps the report open.
void TSestavyUloz_F::keyPressEvent(QKeyEvent* event) {
    if (JeEnter(event->key())) {
        done(Close);
        return;
    }
    QDialog::keyPressEvent(event);
}
