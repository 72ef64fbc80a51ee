// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QDialog;
class QPushButton;
class QWidget;

/// The key habits of our dialogs, seen before the focused control: Enter moves the focus to
/// the next control and Shift+Enter to the previous one; optionally Down and Up do the same;
/// F2 finishes the field being left and presses the dialog's F2 button; F3 cancels the
/// dialog. Esc cancels as in any dialog. Keys in a popup (an open combo list) are left alone.
///
///   auto* keys = new DialogKeys(*this); // owned by the dialog
///   keys->setArrows(true);
///   keys->setF2Button(okButton);
class DialogKeys : public QObject {
    Q_OBJECT

public:
    /// Watches the keys of the dialog's controls while the dialog lives.
    explicit DialogKeys(QDialog& dialog);
    ~DialogKeys() override;

    /// Down and Up move the focus like Enter and Shift+Enter (off).
    void setArrows(bool on) { m_arrows = on; }
    /// Shift+Enter moves back (on); off, it moves forward like Enter.
    void setShiftEnterBack(bool on) { m_shiftEnterBack = on; }
    /// The button F2 presses when it is enabled (none: F2 does nothing). A button that takes
    /// the focus gets it first and is pressed once it has it; for one that takes none the
    /// focus moves on to the next control first. Either way the field left is finished
    /// (normalised, checked) before the press.
    void setF2Button(QAbstractButton* button) { m_f2Button = button; }
    /// F3 closes the dialog with Cancel (on).
    void setF3Cancels(bool on) { m_f3Cancels = on; }

    /// Moves the focus to the next (or previous) control as Tab (Shift+Tab) does.
    static void moveFocus(QWidget& from, bool forward);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QWidget& receiver, int key, Qt::KeyboardModifiers modifiers);
    void pressF2(QWidget& receiver);

    QDialog& m_dialog;
    bool m_arrows = false;
    bool m_shiftEnterBack = true;
    bool m_f3Cancels = true;
    QPointer<QAbstractButton> m_f2Button;
};

/// The two buttons of a small dialog confirmed by F2 and cancelled by F3.
struct F2F3Buttons {
    QPushButton* ok;     ///< "OK - F2", object name BitBtn1: accepts the dialog
    QPushButton* cancel; ///< "Storno - F3", object name BitBtn2: rejects it
};

/// Makes the two buttons in the dialog and gives it its key habits: Enter, Down and Up move
/// the focus, F2 presses "OK - F2", F3 cancels. Make them after the dialog's other controls
/// (the focus goes round in the order the controls were made).
F2F3Buttons addF2F3Buttons(QDialog& dialog);
