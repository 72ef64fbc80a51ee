// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/CellRange.h"
#include "sheet/model/CellValue.h"
#include "sheet/model/FormulaCell.h"

#include <optional>
#include <vector>

class Sheet;
class Workbook;

/// Computes formula values. Formulas a formula needs are computed first from a work list,
/// not by recursion, so chains of any length are fine. A formula met again while it is
/// waiting for its own dependencies is a cycle and gives #VALUE!.
class FormulaEvaluator {
public:
    explicit FormulaEvaluator(Workbook& book) : m_book(book) {}

    /// The formula's value, computed first when the book changed since.
    const CellValue& valueOf(Sheet& sheet, FormulaCell& formula);

private:
    /// An operand on the evaluation stack: a value, or a cell or range reference.
    struct Operand {
        CellValue value;
        Sheet* sheet = nullptr; ///< set for references
        CellRange range;
    };

    /// The value, or nothing when a formula not yet computed is needed first (m_needed).
    std::optional<CellValue> evaluate(Sheet& sheet, const Formula& formula);
    CellValue cellValue(Sheet& sheet, int row, int col);
    CellValue scalar(const Operand& operand);
    Operand reference(Sheet& own, const FormulaToken& token);
    CellValue binary(FormulaToken::Op op, const CellValue& left, const CellValue& right);
    CellValue call(const FormulaToken& token, std::vector<Operand>& stack);
    /// Calls visit(value) for every value of a range or a single operand.
    template <typename Visit> void forEachValue(const Operand& operand, Visit visit);

    Workbook& m_book;
    /// The formula that must be computed before the current one can be.
    Sheet* m_neededSheet = nullptr;
    FormulaCell* m_needed = nullptr;
};
