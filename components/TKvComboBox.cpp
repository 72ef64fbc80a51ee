// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/TKvComboBox.h"

#include "support/Keys.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>

TKvComboBox::TKvComboBox(QWidget* parent) : QComboBox(parent), m_colours(*this) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void TKvComboBox::keyPressEvent(QKeyEvent* event) {
    if (JeEnter(event->key()) && !view()->isVisible()) {
        // Never typed into the box; the dialog around it may still act on the key.
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TKvComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    if (m_colours.enter() && m_rozbaluj)
        showPopup();
}

void TKvComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    m_colours.leave(*event);
}
