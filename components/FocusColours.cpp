// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/FocusColours.h"

#include <QFocusEvent>
#include <QPalette>
#include <QWidget>

FocusColours::FocusColours(QWidget& widget)
    : m_widget(widget), m_naBarva(Qt::cyan), m_mimoBarva(widget.palette().color(QPalette::Base)) {}

bool FocusColours::vstup() {
    if (m_inside)
        return false;
    m_inside = true;
    if (m_prepinat)
        paint(m_widget, m_naBarva);
    return true;
}

bool FocusColours::vystup(const QFocusEvent& event) {
    if (event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason)
        return false;
    if (!m_inside)
        return false;
    m_inside = false;
    if (m_prepinat)
        paint(m_widget, m_mimoBarva);
    return true;
}

void FocusColours::paint(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, colour);
    widget.setPalette(palette);
}
