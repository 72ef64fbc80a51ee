// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/SelectionTotal.h"

#include "sheet/TF1Book.h"

#include <algorithm>
#include <cmath>

// Adds the selected number cells into one integer count of Amount units and turns such a count
// into grouped text with two decimals. Text gets its figure from sum and passes it to pattern
// unless it is zero. A cell lying in two selected ranges is added twice.
Amount SelectionTotal::sum(const TF1Book& book) {
    std::int64_t total = 0;
    const int lastRow = book.LastRow();
    const int lastCol = book.LastCol();
    for (int k = 0; k < book.SelectionCount(); ++k) {
        int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
        book.GetSelectionRange(k, row1, col1, row2, col2);
        // Clipping keeps a selection of whole columns from walking rows past the used area; a
        // range that starts beyond it runs no loop.
        row2 = std::min(row2, lastRow);
        col2 = std::min(col2, lastCol);
        for (int col = col1; col <= col2; ++col) {
            for (int row = row1; row <= row2; ++row) {
                // The sum is rounded to whole units at every cell, so binary fractions do not pile
                // up: a total of 1000 and a cell of 0.25 give 3500.
                if (book.CellType(row, col) == 1)
                    total = static_cast<std::int64_t>(std::nearbyint(
                        book.CellNumber(row, col) * Amount::Scale + static_cast<double>(total)));
            }
        }
    }
    return Amount::fromCount(total);
}

QString SelectionTotal::Text(const TF1Book& book, const QLocale& locale) {
    const Amount total = sum(book);
    return total == Amount() ? QString() : QStringLiteral("Součet=") + pattern(total, locale);
}

QString SelectionTotal::pattern(Amount amount, const QLocale& locale) {
    const std::int64_t cents = ZaokrouhliNaHalere(amount).count() / (Amount::Scale / 100);
    // The negation is done unsigned because the lowest signed value has no positive counterpart.
    const std::uint64_t magnitude =
        cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    QString whole = magnitude >= 100 ? QString::number(magnitude / 100) : QString();
    // The millions space goes in first, while the size still counts digits only: "1234567" becomes
    // "1 234567", then "1 234 567".
    if (whole.size() > 6)
        whole.insert(whole.size() - 6, u' ');
    if (whole.size() > 3)
        whole.insert(whole.size() - 3, u' ');
    const QString fraction = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return (cents < 0 ? QStringLiteral("-") : QString()) + whole + locale.decimalPoint() + fraction;
}
