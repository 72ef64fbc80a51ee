// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/totals/SelectionTotals.h"

#include "sheet/model/Sheet.h"

#include <algorithm>
#include <cstdlib>

namespace {

/// sum ÷ count rounded to the nearest count, halves to the even neighbour.
std::int64_t dividedRounded(std::int64_t sum, std::int64_t count) {
    // Division cuts toward zero and the rest takes the sign of the sum. For -7 / 2 the quotient is
    // -3 and the rest -1; twice 1 equals the count and -3 is odd, so the result is -4. For 5 / 2
    // the quotient 2 is even and stays.
    std::int64_t quotient = sum / count;
    const std::int64_t rest = sum % count;
    const std::int64_t twice = 2 * std::llabs(rest);
    if (twice > count || (twice == count && quotient % 2 != 0))
        quotient += sum < 0 ? -1 : 1;
    return quotient;
}

} // namespace

SelectionTotals SelectionTotals::of(const Sheet& sheet) {
    SelectionTotals t;
    const int rows = sheet.rowSlots();
    // A cell that lies in two ranges counts once for each.
    for (const CellRange& range : sheet.selection().ranges()) {
        // Stops at the last row slot, so selecting whole columns does not walk rows the sheet does
        // not have.
        for (int r = range.row1; r <= std::min(range.row2, rows); ++r) {
            const SheetRow* row = sheet.row(r);
            if (!row)
                continue;
            for (const Cell& cell : row->cells) {
                if (cell.col < range.col1)
                    continue;
                if (cell.col > range.col2)
                    break;
                double value = 0;
                if (cell.kind == Cell::Kind::Number) {
                    value = cell.number;
                } else if (cell.kind == Cell::Kind::Formula) {
                    const CellValue v = sheet.value(r, cell.col);
                    // A formula counts only when its result is a number.
                    if (v.kind != CellValue::Kind::Number)
                        continue;
                    value = v.number;
                } else {
                    continue;
                }
                const Amount a = Amount::fromDouble(value);
                // The first value sets both limits, so their initial values never take part in a
                // comparison.
                if (t.count == 0 || a > t.maximum)
                    t.maximum = a;
                if (t.count == 0 || a < t.minimum)
                    t.minimum = a;
                ++t.count;
                t.sum += a;
            }
        }
    }
    // Without a number there is nothing to divide by, and the average keeps its initial value.
    if (t.count > 0)
        t.average = Amount::fromCount(dividedRounded(t.sum.count(), t.count));
    return t;
}
