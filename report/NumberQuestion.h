// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class TKvReal;

/// Lays out a small dialog that asks for one number: a label, the numeric field, OK (the
/// default button, so Enter in the field confirms) and "Storno".
struct NumberQuestion {
    QLabel* label;
    TKvReal* field;
    QPushButton* ok;
    QPushButton* cancel;

    static NumberQuestion build(QDialog& dialog, const QString& caption, const QString& label,
                                int decimalPlaces);
};
