// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TKvReal;

/// The row-height dialog: the base row height and the height of the current row in whole
/// millimetres, each changed only when its box is checked. "OK - F2" confirms, "Storno -
/// F3" and Esc cancel; Enter, Shift+Enter and the arrows move between the controls.
class TFormVyskaRadku : public QDialog {
    Q_OBJECT
public:
    explicit TFormVyskaRadku(QWidget* parent = nullptr);

    /// A check box enables its field when checked and disables it when not.
    void CheckBox1Click();
    void CheckBox2Click();

    QCheckBox* CheckBox2;
    QLabel* Label1;
    TKvReal* OvcDefVyska;
    QCheckBox* CheckBox1;
    QLabel* Label2;
    TKvReal* OVCVyska;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};
