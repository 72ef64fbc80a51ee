// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "components/FocusColours.h"

#include <QComboBox>

/// The combo box of our dialogs: free text may be typed as well as an item chosen, the box
/// changes colour while it has the focus, it can drop its list down on entry, and Enter is
/// never typed into it while the list is closed.
class TKvComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QColor NaBarva READ NaBarva WRITE setNaBarva)
    Q_PROPERTY(QColor MimoBarva READ MimoBarva WRITE setMimoBarva)
    Q_PROPERTY(bool Prepinat READ Prepinat WRITE setPrepinat)
    Q_PROPERTY(bool Rozbaluj READ Rozbaluj WRITE setRozbaluj)

public:
    /// An editable box that keeps typed text out of its list.
    explicit TKvComboBox(QWidget* parent = nullptr);

    /// Background while the box has the focus (aqua).
    QColor NaBarva() const { return m_colours.focusColour(); }
    void setNaBarva(const QColor& colour) { m_colours.setFocusColour(colour); }
    /// Background after the box loses the focus (the window colour).
    QColor MimoBarva() const { return m_colours.normalColour(); }
    void setMimoBarva(const QColor& colour) { m_colours.setNormalColour(colour); }
    /// Whether the background switches on entry and exit (on).
    bool Prepinat() const { return m_colours.switches(); }
    void setPrepinat(bool on) { m_colours.setSwitches(on); }
    /// Drop the list down on entry (off).
    bool Rozbaluj() const { return m_rozbaluj; }
    void setRozbaluj(bool on) { m_rozbaluj = on; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    FocusColours m_colours;
    bool m_rozbaluj = false;
};
