// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

class TF1Book;

/// The totals formula of an amount column in a report that runs over several sheets: it
/// sums the column's record rows on every sheet, so the total covers every record.
class MultiSheetSum {
public:
    /// The record rows of one sheet.
    struct Span {
        int list = 0; ///< sheet number
        int firstRow = 0;
        int lastRow = 0; ///< below firstRow: the sheet holds no records
    };

    /// The formula (without "=") for column col written on sheet onSheet, e.g.
    /// "SUM(List1!F6:F16300,F2:F80)". Sheets without records are left out; SUM takes at
    /// most 30 ranges, so longer lists become a sum of SUMs. Empty when no sheet holds a
    /// record.
    static QString formula(const TF1Book& book, const std::vector<Span>& spans, int col,
                           int onSheet);
};
