// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/MultiSheetSum.h"

#include "sheet/TF1Book.h"

#include <QStringList>

namespace {
/// The most arguments a spreadsheet function takes in the .xls format.
constexpr int MaxArguments = 30;
} // namespace

QString MultiSheetSum::formula(const TF1Book& book, const std::vector<Span>& spans, int col,
                               int onSheet) {
    QStringList ranges;
    for (const Span& span : spans) {
        // An empty span must not reach the formula: firstRow 6 with lastRow 5 would give F6:F5,
        // which a spreadsheet reads as both rows.
        if (span.lastRow < span.firstRow)
            continue;
        QString range = book.CellRefText(span.firstRow, col, false) + u':' +
                        book.CellRefText(span.lastRow, col, false);
        if (span.list != onSheet)
            range.prepend(book.SheetName(span.list) + u'!');
        ranges << range;
    }
    QStringList sums;
    // Each pass takes up to 30 ranges, so 65 ranges give three SUMs of 30, 30 and 5 joined by "+".
    // Without ranges the loop does not run and the result is empty.
    for (qsizetype i = 0; i < ranges.size(); i += MaxArguments)
        sums << QStringLiteral("SUM(") + ranges.mid(i, MaxArguments).join(u',') + u')';
    return sums.join(u'+');
}
