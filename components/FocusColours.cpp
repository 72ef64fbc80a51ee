// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/FocusColours.h"

#include <QFocusEvent>
#include <QPalette>
#include <QWidget>

// Swaps a widget's base colour as focus comes and goes, with m_inside pairing each exit with an
// earlier entry. The normal colour is the one the palette holds at construction.
FocusColours::FocusColours(QWidget& widget)
    : m_widget(widget), m_focusColour(Qt::cyan),
      m_normalColour(widget.palette().color(QPalette::Base)) {}

bool FocusColours::enter() {
    if (m_inside)
        return false;
    m_inside = true;
    if (m_switches)
        paint(m_widget, m_focusColour);
    return true;
}

bool FocusColours::leave(const QFocusEvent& event) {
    // Returning before m_inside changes makes the enter() that follows such a loss report no new
    // entry.
    if (event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason)
        return false;
    if (!m_inside)
        return false;
    m_inside = false;
    if (m_switches)
        paint(m_widget, m_normalColour);
    return true;
}

void FocusColours::paint(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, colour);
    widget.setPalette(palette);
}
