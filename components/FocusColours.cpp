#include "components/FocusColours.h"

#include <QFocusEvent>
#include <QPalette>
#include <QWidget>

FocusColours::FocusColours(QWidget& widget)
    : naBarva(Qt::cyan), mimoBarva(widget.palette().color(QPalette::Base)), m_widget(widget) {}

bool FocusColours::vstup() {
    if (m_inside)
        return false;
    m_inside = true;
    if (prepinat)
        paint(m_widget, naBarva);
    return true;
}

bool FocusColours::vystup(const QFocusEvent& event) {
    if (event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason)
        return false;
    if (!m_inside)
        return false;
    m_inside = false;
    if (prepinat)
        paint(m_widget, mimoBarva);
    return true;
}

void FocusColours::paint(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, colour);
    widget.setPalette(palette);
}
