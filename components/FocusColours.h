// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QFocusEvent;
class QWidget;

/// The focus habits our input controls share: the background switches to a highlight colour
/// on entry and back on exit, and an entry or exit is a move of the focus within a window,
/// not the window losing and regaining activation (or a popup of the control opening).
class FocusColours {
public:
    /// Starts with aqua for the focus and the widget's own base colour for the rest.
    explicit FocusColours(QWidget& widget);

    /// Background while the control has the focus.
    QColor naBarva() const { return m_naBarva; }
    void setNaBarva(const QColor& colour) { m_naBarva = colour; }
    /// Background after the control loses the focus.
    QColor mimoBarva() const { return m_mimoBarva; }
    void setMimoBarva(const QColor& colour) { m_mimoBarva = colour; }
    /// Whether the background switches at all.
    bool prepinat() const { return m_prepinat; }
    void setPrepinat(bool on) { m_prepinat = on; }

    /// From focusInEvent: true when this is an entry (the focus came from elsewhere in the
    /// window, or the window opened with it); paints the focus colour then.
    bool vstup();
    /// From focusOutEvent: true when this is an exit; paints the normal colour then.
    bool vystup(const QFocusEvent& event);

    /// Paints a background colour on the widget.
    static void paint(QWidget& widget, const QColor& colour);

private:
    QWidget& m_widget;
    QColor m_naBarva;
    QColor m_mimoBarva;
    bool m_prepinat = true;
    bool m_inside = false;
};
