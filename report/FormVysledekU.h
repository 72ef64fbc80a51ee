// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QToolButton;
class TKvReal;
struct SelectionTotals;

/// "Výsledek ": count, sum, average, maximum and minimum of the selection in read-only
/// fields of two decimals, each with a button that sends its value to the calculator. A
/// send button closes the dialog with OK and leaves the field's text in TextProKalkulacku;
/// "Storno" (also F2 and F3, and Esc) closes it with Cancel. Enter, Shift+Enter and the
/// arrows move between the controls.
class TFormVysledek : public QDialog {
    Q_OBJECT
public:
    explicit TFormVysledek(QWidget* parent = nullptr);

    /// Fills the fields; the average only when there are numbers.
    void fill(const SelectionTotals& totals);
    /// Enables or disables the five send buttons (disabled without a calculator).
    void enableSending(bool enabled);

    /// A send button: the text of the field beside it goes to TextProKalkulacku; closes
    /// with OK.
    void SBPocClick();

    TKvReal* Epoc;
    TKvReal* Esum;
    TKvReal* Epru;
    TKvReal* Emax;
    TKvReal* Emin;
    QToolButton* SBPoc;
    QToolButton* SBSum;
    QToolButton* SBPru;
    QToolButton* SBMax;
    QToolButton* SBMin;
    QPushButton* BitBtn1;
    /// The text to send to the calculator.
    QString TextProKalkulacku;
};
