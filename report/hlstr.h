// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TKvReal;

/// "Hledání strany": the number of the page to go to. OK (also Enter) confirms, "Storno" and
/// Esc cancel.
class THlStrany : public QDialog {
    Q_OBJECT
public:
    explicit THlStrany(QWidget* parent = nullptr);

    QLabel* Label1;
    TKvReal* Field1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};
