// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/TKvEdit.h"

#include "support/CzechText.h"
#include "support/Keys.h"

#include <QFocusEvent>
#include <QKeyEvent>

TKvEdit::TKvEdit(QWidget* parent) : QLineEdit(parent), m_colours(*this) {}

bool TKvEdit::isSearchKey(int key, Qt::KeyboardModifiers modifiers) const {
    return m_onHledej &&
           ((m_hledatAltH && JeAltH(key, modifiers)) || (m_hledatMezernik && JeMezernik(key)));
}

bool TKvEdit::event(QEvent* event) {
    // Alt+H may be a button's access key in the same dialog; the search takes it first.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (m_hledatAltH && isSearchKey(key->key(), key->modifiers())) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TKvEdit::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    if (isSearchKey(key, event->modifiers())) {
        m_onHledej(*this, key, event->modifiers());
        if (key == 0) {
            event->accept();
            return;
        }
    }
    // Neither Enter nor an Alt combination types into the field (Ctrl+Alt is AltGr and
    // does); the dialog around it may still act on the key.
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool altCombination =
        mods.testFlag(Qt::AltModifier) && !mods.testFlag(Qt::ControlModifier);
    if (JeEnter(event->key()) || altCombination) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TKvEdit::capitalise() {
    if (!m_prvniPis || text().isEmpty())
        return;
    const QChar first = VelkePismenoCZ(text().at(0));
    if (first != text().at(0))
        setText(first + text().mid(1));
}

void TKvEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (m_colours.enter())
        capitalise();
}

void TKvEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (m_colours.leave(*event))
        capitalise();
}
