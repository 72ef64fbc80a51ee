// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class TKvSpeed;

/// The question when a report is closed: close it, close it and keep it in the history, or
/// go on viewing. Enter closes, Esc goes on viewing.
class TSestavyUloz_F : public QDialog {
    Q_OBJECT
public:
    /// The results: Close (OK), SaveAndClose, GoOn (Cancel).
    enum Result { GoOn = QDialog::Rejected, Close = QDialog::Accepted, SaveAndClose = 2 };

    explicit TSestavyUloz_F(QWidget* parent = nullptr);

    /// Hides "Zavřít sestavu a uložit do historie" (a report without a history alias).
    void hideHistory(bool hide);

    QLabel* Label1;
    TKvSpeed* KvSpeed1;
    TKvSpeed* KvSpeed2;
    TKvSpeed* KvSpeed3;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
