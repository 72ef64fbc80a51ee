// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/search/SearchCondition.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <vector>

struct Cell;
class Sheet;

/// Whether the cells of a sheet satisfy a search condition.
///
/// Numbers: a number cell (formula numbers too) whose amount (value × 10000 to the nearest
/// count), rounded to hundredths half away from zero, lies within the bounds; any other
/// cell never. Text: the needle occurs in the cell's text, both taken as CP1250 and, when
/// case-blind, both upper-cased with VelkaPismenaCZ; an empty needle matches nothing.
///
/// Built once per command: the needle is prepared once and the answer for each distinct
/// text of the book is remembered, so a sheet of repeated texts is tested quickly.
class CellMatcher {
public:
    explicit CellMatcher(const SearchCondition& condition);

    /// True for the number condition, false for the text condition.
    bool numbers() const { return m_numbers; }

    /// Whether the cell at row (its column in the cell) satisfies the condition. The cell
    /// belongs to the sheet.
    bool matches(const Sheet& sheet, int row, const Cell& cell);
    /// Whether a number cell's value satisfies the number condition.
    bool matchesNumber(double value) const;
    /// Whether a text satisfies the text condition.
    bool matchesText(const QString& text) const;

private:
    /// The text of a cell as the condition compares it.
    QString prepared(const QString& text) const;
    bool matchesStoredText(const Sheet& sheet, std::uint32_t index);

    bool m_numbers;
    std::int64_t m_from;
    std::int64_t m_to;
    bool m_caseBlind;
    QLocale m_locale; ///< the regional settings numbers are written in
    QString m_needle;
    /// The needle can occur in the text of a number (digits, sign, separator, exponent).
    bool m_numberTextsCanMatch = false;
    /// Per string of the book: 0 not tested yet, 1 no match, 2 a match.
    std::vector<std::uint8_t> m_stringHits;
};
