// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/FormulaToken.h"

#include <QString>

#include <vector>

class Workbook;

/// A parsed formula: its tokens in reverse Polish order. Numbers, references, ranges,
/// references to other sheets (List1!F6:F16300), + - * /, comparisons, parentheses and
/// the functions SUM, AVERAGE, MIN, MAX, COUNT, ROUND and IF.
class Formula {
public:
    Formula() = default;
    explicit Formula(std::vector<FormulaToken> tokens) : m_tokens(std::move(tokens)) {}

    /// Parses a formula as a user types it, with or without the leading "=". Sheet names
    /// are looked up in the book; references without a sheet belong to ownSheetId.
    /// Raises EF1Error naming what is wrong and where.
    static Formula parse(const QString& text, const Workbook& book, std::uint32_t ownSheetId);

    /// The formula as text without the leading "=" ("SUM(C6:C9)", "List1!F6:F9*2").
    /// A reference to a sheet that no longer exists gives "#REF!".
    QString toText(const Workbook& book, std::uint32_t ownSheetId) const;

    const std::vector<FormulaToken>& tokens() const { return m_tokens; }

private:
    std::vector<FormulaToken> m_tokens;
};
