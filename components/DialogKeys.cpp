// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/DialogKeys.h"

#include "support/Keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

// Turns key presses within one dialog into focus moves, a button press or a cancel. The filter
// sits on the whole application, so eventFilter first narrows the events to widgets of this
// dialog's window; handleKey then picks the action, and its true keeps the key from the control.
// Focus moves are sent to the control as Tab presses.
DialogKeys::DialogKeys(QDialog& dialog) : QObject(&dialog), m_dialog(dialog) {
    // An application filter sees a key before the focused control and its parents.
    qApp->installEventFilter(this);
}

F2F3Buttons addF2F3Buttons(QDialog& dialog) {
    F2F3Buttons buttons{new QPushButton(QStringLiteral("OK - F2"), &dialog),
                        new QPushButton(QStringLiteral("Storno - F3"), &dialog)};
    buttons.ok->setObjectName(QStringLiteral("BitBtn1"));
    buttons.cancel->setObjectName(QStringLiteral("BitBtn2"));
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* keys = new DialogKeys(dialog);
    keys->setArrows(true);
    keys->setF2Button(buttons.ok);
    return buttons;
}

DialogKeys::~DialogKeys() {
    qApp->removeEventFilter(this);
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    // A popup is a window of its own, so its keys fail this test and pass through.
    if (receiver->window() != &m_dialog)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return handleKey(*receiver, key->key(), key->modifiers());
}

bool DialogKeys::handleKey(QWidget& receiver, int key, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    if (JeEnter(key)) {
        // With m_shiftEnterBack off, Shift+Enter gives !(true && false), so it goes forward.
        moveFocus(receiver, !(shift && m_shiftEnterBack));
        return true;
    }
    if (m_arrows && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        moveFocus(receiver, key == Qt::Key_Down);
        return true;
    }
    if (key == Qt::Key_F3 && m_f3Cancels) {
        m_dialog.reject();
        return true;
    }
    // The guarded pointer turns null when the button is destroyed; F2 then goes on to the control.
    if (key == Qt::Key_F2 && m_f2Button) {
        pressF2(receiver);
        return true;
    }
    return false;
}

void DialogKeys::pressF2(QWidget& receiver) {
    QAbstractButton* button = m_f2Button;
    if (!button->isEnabled() || !button->isVisible())
        return;
    // Such a button cannot draw the focus away from the field, so the focus is moved on before the
    // click.
    if (button->focusPolicy() == Qt::NoFocus) {
        moveFocus(receiver, true);
        button->click();
        return;
    }
    button->setFocus(Qt::OtherFocusReason);
    // Leaving the field may have failed (an error shown); press only once the focus is here.
    if (button->hasFocus())
        button->click();
}

void DialogKeys::moveFocus(QWidget& from, bool forward) {
    // Qt reports Shift+Tab as Key_Backtab with Shift held, so the backward press is built that
    // way.
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier);
    QApplication::sendEvent(&from, &tab);
}
