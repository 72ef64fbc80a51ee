// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Amount.h"

#include <QLocale>
#include <QString>

class TF1Book;

/// The running total of the selection in the viewer's status bar: the number cells of
/// every selected rectangle within the used area, totalled in ten-thousandths.
class SelectionTotal {
public:
    /// The total of the number cells of the active sheet's selection.
    static Amount sum(const TF1Book& book);
    /// "Součet=" and the total in the pattern "# ### ###.00"; empty when the total is 0.
    static QString Text(const TF1Book& book, const QLocale& locale = QLocale());
    /// An amount in the pattern "# ### ###.00": a space before the last six and the last
    /// three whole digits, two decimals after the locale's separator; a whole part of 0
    /// is left out (",50"), as the pattern's optional digits have it.
    static QString pattern(Amount amount, const QLocale& locale = QLocale());
};
