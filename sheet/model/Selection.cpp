// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/Selection.h"

#include "sheet/model/EF1Error.h"

Selection::Selection() : m_ranges{CellRange::cell(1, 1)} {}

void Selection::setCurrent(int row, int col) {
    m_row = row;
    m_col = col;
    m_ranges.assign(1, CellRange::cell(row, col));
}

void Selection::set(const CellRange& range) {
    m_ranges.assign(1, range);
    m_row = range.row1;
    m_col = range.col1;
}

void Selection::add(const CellRange& range) {
    m_ranges.push_back(range);
    m_row = range.row1;
    m_col = range.col1;
}

void Selection::assign(std::vector<CellRange> ranges, int row, int col) {
    if (ranges.empty())
        ranges.push_back(CellRange::cell(row, col));
    m_ranges = std::move(ranges);
    m_row = row;
    m_col = col;
}

const CellRange& Selection::range(int index) const {
    if (index < 0 || index >= count())
        throw EF1Error(QStringLiteral("Neplatné číslo oblasti výběru: %1").arg(index));
    return m_ranges[static_cast<size_t>(index)];
}

CellRange Selection::bounds() const {
    CellRange all;
    for (const CellRange& r : m_ranges)
        all = all.united(r);
    return all;
}
