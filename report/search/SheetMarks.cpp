// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/search/SheetMarks.h"

#include "report/search/CellMatcher.h"

#include "sheet/ColorRef.h"
#include "sheet/model/EditBatch.h"
#include "sheet/model/Sheet.h"
#include "sheet/model/Workbook.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

/// The fill states a cell can be given.
enum class Fill { None, NumberMark, TextMark };

/// The style a cell gets for a fill, remembered per style of the book: a report holds few
/// styles, so each is restyled once.
class Restyler {
public:
    explicit Restyler(Workbook& book) : m_book(book) {}

    std::uint32_t restyled(std::uint32_t style, Fill fill) {
        std::vector<std::uint32_t>& known = m_known[static_cast<int>(fill)];
        if (style >= known.size())
            known.resize(std::max<size_t>(style + 1, m_book.styles().size()), Unknown);
        if (known[style] == Unknown)
            known[style] = m_book.internStyle(withFill(m_book.style(style), fill));
        return known[style];
    }

private:
    static constexpr std::uint32_t Unknown = UINT32_MAX;

    static CellStyle withFill(CellStyle style, Fill fill) {
        if (fill == Fill::None) {
            // Without a pattern the colours are not shown: keep the usual ones, so a cleared
            // cell gets back the very format it had before it was marked.
            const CellStyle plain;
            style.pattern = plain.pattern;
            style.patternFore = plain.patternFore;
            style.patternBack = plain.patternBack;
            return style;
        }
        style.pattern = SheetMarks::MarkPattern;
        style.patternFore = ColorRef::toRgb(fill == Fill::NumberMark ? SheetMarks::NumberMarkColour
                                                                     : SheetMarks::TextMarkColour);
        style.patternBack = ColorRef::toRgb(SheetMarks::White);
        return style;
    }

    Workbook& m_book;
    std::vector<std::uint32_t> m_known[3];
};

/// The cells of a row from column col1 to col2, as indices into its cell list.
std::pair<size_t, size_t> cellSpan(const SheetRow& row, int col1, int col2) {
    const auto byCol = [](const Cell& c, int col) { return c.col < col; };
    const auto first = std::lower_bound(row.cells.begin(), row.cells.end(), col1, byCol);
    const auto last = std::lower_bound(first, row.cells.end(), col2 + 1, byCol);
    return {static_cast<size_t>(first - row.cells.begin()),
            static_cast<size_t>(last - row.cells.begin())};
}

/// A number cell as CellType tells it: a number, or a formula whose value is a number.
bool isNumberCell(const Sheet& sheet, int row, const Cell& cell) {
    if (cell.kind == Cell::Kind::Formula)
        return sheet.type(row, cell.col) == Sheet::TypeNumber;
    return cell.kind == Cell::Kind::Number;
}

void setStyle(Sheet& sheet, int row, const Cell& cell, std::uint32_t style) {
    if (cell.style != style)
        sheet.setStyleIndex(row, cell.col, style);
}

} // namespace

namespace SheetMarks {

CellRange markingArea(const Sheet& sheet) {
    const CellRange used{1, 1, sheet.lastRow(), sheet.lastCol()};
    const CellRange first = sheet.selection().range(0);
    if (first.isSingleCell())
        return used;
    return {first.row1, first.col1, std::min(first.row2, used.row2),
            std::min(first.col2, used.col2)};
}

int mark(Sheet& sheet, const CellRange& area, CellMatcher& matcher, bool hideUnmarked) {
    if (area.isEmpty())
        return 0;
    EditBatch batch(sheet.book());
    Restyler restyler(sheet.book());
    const Fill markFill = matcher.numbers() ? Fill::NumberMark : Fill::TextMark;
    int marked = 0;
    for (int r = area.row1; r <= area.row2; ++r) {
        bool rowMarked = false;
        if (const SheetRow* row = sheet.row(r)) {
            const auto [first, last] = cellSpan(*row, area.col1, area.col2);
            for (size_t i = first; i < last; ++i) {
                const Cell& cell = row->cells[i];
                // The number condition leaves every cell but a number's as it is.
                if (matcher.numbers() && !isNumberCell(sheet, r, cell))
                    continue;
                const bool hit = matcher.matches(sheet, r, cell);
                setStyle(sheet, r, cell,
                         restyler.restyled(cell.style, hit ? markFill : Fill::None));
                if (hit) {
                    rowMarked = true;
                    ++marked;
                }
            }
        }
        if (hideUnmarked && !rowMarked)
            sheet.setRowHidden(r, true);
    }
    return marked;
}

void clear(Sheet& sheet) {
    EditBatch batch(sheet.book());
    Restyler restyler(sheet.book());
    const int lastRow = sheet.lastRow();
    const int lastCol = sheet.lastCol();
    for (int r = 1; r <= lastRow; ++r) {
        sheet.setRowHidden(r, false);
        if (const SheetRow* row = sheet.row(r)) {
            const auto [first, last] = cellSpan(*row, 1, lastCol);
            for (size_t i = first; i < last; ++i)
                setStyle(sheet, r, row->cells[i],
                         restyler.restyled(row->cells[i].style, Fill::None));
        }
    }
}

} // namespace SheetMarks
