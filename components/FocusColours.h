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
    QColor focusColour() const { return m_focusColour; }
    void setFocusColour(const QColor& colour) { m_focusColour = colour; }
    /// Background after the control loses the focus.
    QColor normalColour() const { return m_normalColour; }
    void setNormalColour(const QColor& colour) { m_normalColour = colour; }
    /// Whether the background switches at all.
    bool switches() const { return m_switches; }
    void setSwitches(bool on) { m_switches = on; }

    /// From focusInEvent: true when this is an entry (the focus came from elsewhere in the
    /// window, or the window opened with it); paints the focus colour then.
    bool enter();
    /// From focusOutEvent: true when this is an exit; paints the normal colour then.
    bool leave(const QFocusEvent& event);

    /// Paints a background colour on the widget.
    static void paint(QWidget& widget, const QColor& colour);

private:
    QWidget& m_widget;
    QColor m_focusColour;
    QColor m_normalColour;
    bool m_switches = true;
    bool m_inside = false;
};
