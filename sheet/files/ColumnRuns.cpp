// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/ColumnRuns.h"

#include "sheet/model/Sheet.h"

// Scans the columns from the left and grows each run while the next column has an equal layout, so
// the runs leave no gap up to Sheet::MaxCol.
std::vector<ColumnRun> columnRuns(const Sheet& sheet) {
    const auto& columns = sheet.columns();
    auto info = [&](int col) {
        // Columns past the end of the stored list count as default ones.
        ColumnInfo c = size_t(col) < columns.size() ? columns[size_t(col)] : ColumnInfo{};
        if (!c.ownWidth)
            c.width = uint16_t(sheet.defaultColumnWidth());
        return c;
    };
    std::vector<ColumnRun> runs;
    for (int first = 0; first < Sheet::MaxCol;) {
        const ColumnInfo c = info(first);
        int last = first;
        while (last + 1 < Sheet::MaxCol && info(last + 1) == c)
            ++last;
        runs.push_back({first, last, c.width, c.ownWidth, c.hidden});
        first = last + 1;
    }
    return runs;
}
