// SPDX-License-Identifier: GPL-3.0-or-later
// Sheet: column and row layout, the view state, protection and print settings.
#include "sheet/model/EF1Error.h"
#include "sheet/model/Sheet.h"
#include "sheet/model/Workbook.h"

namespace {
// Keeps a sheet's column and row layout, view state, protection and print settings. Setters store
// the new state and then call changed() with the kind of change. Column layout lives in m_columns,
// which grows only as far as the highest column written; getters answer for later columns from the
// defaults. Rows without a height of their own take the book's default, so that value is shared by
// all its sheets.
void checkRange(int value, int low, int high, const QString& what) {
    if (value < low || value > high)
        throw EF1Error(
            QStringLiteral("%1 mimo rozsah %2 až %3: %4").arg(what).arg(low).arg(high).arg(value));
}
} // namespace

// --- columns -----------------------------------------------------------------------------

ColumnInfo& Sheet::columnForWrite(int col) {
    // The check must come first: column 0 would turn col - 1 into a huge index. Writing column 5
    // into an empty vector makes five entries. The reference returned holds only until m_columns
    // grows again.
    checkCol(col);
    if (col > static_cast<int>(m_columns.size()))
        m_columns.resize(static_cast<size_t>(col));
    return m_columns[static_cast<size_t>(col - 1)];
}

int Sheet::columnWidth(int col) const {
    checkCol(col);
    if (col > static_cast<int>(m_columns.size()))
        return m_defaultColumnWidth;
    const ColumnInfo& info = m_columns[static_cast<size_t>(col - 1)];
    // An entry can exist without a width of its own, for example when the column was only hidden,
    // so the flag decides. A width of 0 is a real width.
    return info.ownWidth ? info.width : m_defaultColumnWidth;
}

void Sheet::setColumnWidth(int col, int width) {
    checkRange(width, 0, 65535, QStringLiteral("Šířka sloupce"));
    ColumnInfo& info = columnForWrite(col);
    // The range check above makes this cast lossless, as 65535 is the largest 16-bit value.
    info.width = static_cast<std::uint16_t>(width);
    info.ownWidth = true;
    info.hidden = false;
    changed(Changes::Layout);
}

bool Sheet::columnHidden(int col) const {
    checkCol(col);
    return col <= static_cast<int>(m_columns.size()) &&
           m_columns[static_cast<size_t>(col - 1)].hidden;
}

void Sheet::setColumnHidden(int col, bool hidden) {
    // Showing a column that is already visible neither creates an entry nor reports a change.
    // columnHidden also checks the column number here.
    if (!hidden && !columnHidden(col))
        return;
    columnForWrite(col).hidden = hidden;
    changed(Changes::Layout);
}

void Sheet::setDefaultColumnWidth(int width) {
    checkRange(width, 0, 65535, QStringLiteral("Šířka sloupce"));
    m_defaultColumnWidth = width;
    changed(Changes::Layout);
}

// --- rows --------------------------------------------------------------------------------

int Sheet::rowHeight(int row) const {
    checkRow(row);
    const SheetRow* r = this->row(row);
    // Only NoOwnHeight (-1) falls back to the book; a height of 0 counts as the row's own.
    return r && r->height != SheetRow::NoOwnHeight ? r->height : m_book.defaultRowHeight();
}

bool Sheet::rowHasOwnHeight(int row) const {
    checkRow(row);
    const SheetRow* r = this->row(row);
    return r && r->height != SheetRow::NoOwnHeight;
}

void Sheet::setRowHeight(int row, int twips) {
    // The lower limit keeps -1 from being stored, which would read back as NoOwnHeight; the upper
    // one is the largest value of the 16-bit field.
    checkRange(twips, 0, 32767, QStringLiteral("Výška řádku"));
    rowForWrite(row).height = static_cast<std::int16_t>(twips);
    changed(Changes::Layout);
}

void Sheet::setRowHeightRange(int row1, int row2, int twips, bool asDefault) {
    checkRow(row1);
    checkRow(row2);
    checkRange(twips, 0, 32767, QStringLiteral("Výška řádku"));
    // The rows may come in either order: 5 and 2 mean rows 2 to 5.
    if (row2 < row1)
        std::swap(row1, row2);
    if (!asDefault) {
        // Each row of the range must have data to hold its height, so long ranges cost memory. The
        // change is reported once, after the loop.
        for (int r = row1; r <= row2; ++r)
            rowForWrite(r).height = static_cast<std::int16_t>(twips);
        changed(Changes::Layout);
        return;
    }
    // Rows past rowSlots() have no height to lose, so none are created for them. With 10 slots, a
    // range of 5 to 100 resets rows 5 to 10.
    for (int r = row1; r <= std::min(row2, rowSlots()); ++r)
        m_rows[static_cast<size_t>(r - 1)].height = SheetRow::NoOwnHeight;
    // This reaches the other sheets of the book too. The book accepts the same 0 to 32767, so it
    // cannot refuse the value after the rows have been reset.
    m_book.setDefaultRowHeight(twips);
    changed(Changes::Layout);
}

bool Sheet::rowHidden(int row) const {
    checkRow(row);
    const SheetRow* r = this->row(row);
    return r && r->hidden;
}

void Sheet::setRowHidden(int row, bool hidden) {
    // As with columns, showing a visible row creates no row data and sends no notice.
    if (!hidden && !rowHidden(row))
        return;
    rowForWrite(row).hidden = hidden;
    changed(Changes::Layout);
}

// --- view --------------------------------------------------------------------------------

void Sheet::setCurrentCell(int row, int col) {
    checkCell(row, col);
    m_selection.setCurrent(row, col);
    changed(Changes::Selection);
}

void Sheet::setSelection(const CellRange& range) {
    checkCell(range.row1, range.col1);
    checkCell(range.row2, range.col2);
    m_selection.set(CellRange::spanning(range.row1, range.col1, range.row2, range.col2));
    changed(Changes::Selection);
}

void Sheet::addSelection(const CellRange& range) {
    checkCell(range.row1, range.col1);
    checkCell(range.row2, range.col2);
    m_selection.add(CellRange::spanning(range.row1, range.col1, range.row2, range.col2));
    changed(Changes::Selection);
}

void Sheet::assignSelection(std::vector<CellRange> ranges, int row, int col) {
    checkCell(row, col);
    // All ranges pass the check before m_selection is touched, so one bad range leaves the old
    // selection whole. The vector is the method's own copy and may be rewritten in place.
    for (CellRange& r : ranges) {
        checkCell(r.row1, r.col1);
        checkCell(r.row2, r.col2);
        r = CellRange::spanning(r.row1, r.col1, r.row2, r.col2);
    }
    m_selection.assign(std::move(ranges), row, col);
    changed(Changes::Selection);
}

void Sheet::setTopRow(int row) {
    checkRow(row);
    m_topRow = row;
    changed(Changes::View);
}

void Sheet::setLeftCol(int col) {
    checkCol(col);
    m_leftCol = col;
    changed(Changes::View);
}

void Sheet::setFixedRows(int rows) {
    // At least one row stays outside the fixed part; 0 means no fixed rows.
    checkRange(rows, 0, MaxRow - 1, QStringLiteral("Počet pevných řádků"));
    m_fixedRows = rows;
    changed(Changes::View);
}

void Sheet::setFixedCols(int cols) {
    checkRange(cols, 0, MaxCol - 1, QStringLiteral("Počet pevných sloupců"));
    m_fixedCols = cols;
    changed(Changes::View);
}

void Sheet::setShowGridLines(bool show) {
    m_showGridLines = show;
    changed(Changes::View);
}

void Sheet::setShowRowHeading(bool show) {
    m_showRowHeading = show;
    changed(Changes::View);
}

void Sheet::setShowColHeading(bool show) {
    m_showColHeading = show;
    changed(Changes::View);
}

void Sheet::setProtected(bool on) {
    m_protected = on;
    changed(Changes::View);
}

void Sheet::setHidden(bool hidden) {
    m_hidden = hidden;
    changed(Changes::View);
}

bool Sheet::canEdit(int row, int col) const {
    // An unprotected sheet answers without looking up the style. The setters here do not consult
    // this method.
    return !m_protected || !style(row, col).locked;
}

void Sheet::setPrint(const PrintSettings& settings) {
    // Checked before the copy, so a scale outside 10 to 400 leaves the old settings in force.
    checkRange(settings.scale, 10, 400, QStringLiteral("Měřítko tisku"));
    m_print = settings;
    changed(Changes::Print);
}
