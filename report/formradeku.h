// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TKvReal;

/// "Hledej řádek": the number of the row to go to. OK (also Enter) confirms, "Storno" and
/// Esc cancel.
class TFormRadek : public QDialog {
    Q_OBJECT
public:
    explicit TFormRadek(QWidget* parent = nullptr);

    QLabel* Label1;
    TKvReal* Field1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};
