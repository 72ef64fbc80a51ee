// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "components/FocusColours.h"
#include "support/Amount.h"

#include <QLineEdit>

/// The numeric edit field: only number characters can be typed, the text is kept in a
/// normal form with a fixed number of decimal places, the field turns aqua while it has the
/// focus, and the value is read as an amount or a whole number. The text is the only store
/// of the value; the decimal separator is the regional one at the time of each operation.
class TKvReal : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int DecimalPlaces READ DecimalPlaces WRITE setDecimalPlaces)
    Q_PROPERTY(bool DorovnavatNuly READ DorovnavatNuly WRITE setDorovnavatNuly)

public:
    /// A field 105 × 21 holding "0", no decimal places, padded with zeros.
    explicit TKvReal(QWidget* parent = nullptr);

    /// Digits kept after the separator; writing it normalises the text at once (a negative
    /// value counts as 0).
    int DecimalPlaces() const { return m_decimalPlaces; }
    void setDecimalPlaces(int places);
    /// Whether the decimals are padded with zeros up to DecimalPlaces.
    bool DorovnavatNuly() const { return m_dorovnavatNuly; }
    void setDorovnavatNuly(bool pad);

    /// Normalises the text and reads it as an amount. A text that is no number becomes "0"
    /// and ConversionError is thrown; a number out of range throws and keeps the text.
    Amount Castka();
    /// Shows the amount in its shortest decimal form, normalised.
    void NastavCastku(Amount amount);
    /// Normalises the text and reads it as a whole number, fraction dropped toward zero;
    /// fails as Castka does.
    int CeleCislo();
    /// Shows the whole number, normalised.
    void NastavCeleCislo(int value);
    /// The number of characters after the first separator; 0 without one.
    int PocetDesetin() const;
    /// Normalises the text (spaces out, padding, decimals cut to DecimalPlaces).
    void UpravText();

    /// The decimal separator of the regional settings now.
    static QChar separator();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    template <typename Read> auto read(Read reader);

    int m_decimalPlaces = 0;
    bool m_dorovnavatNuly = true;
    FocusColours m_colours;
};
