#pragma once

#include "sheet/model/CellRange.h"
#include "sheet/model/CellValue.h"
#include "sheet/model/FormulaCell.h"

#include <vector>

class Sheet;
class Workbook;

/// Computes formula values. A formula met again while it is being computed is a cycle
/// and gives #VALUE!; formulas nested deeper than a limit give #NUM! instead of
/// exhausting the stack.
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

    CellValue evaluate(Sheet& sheet, const Formula& formula);
    CellValue cellValue(Sheet& sheet, int row, int col);
    CellValue scalar(const Operand& operand);
    Operand reference(Sheet& own, const FormulaToken& token);
    CellValue binary(FormulaToken::Op op, const CellValue& left, const CellValue& right);
    CellValue call(const FormulaToken& token, std::vector<Operand>& stack);
    /// Calls visit(value) for every value of a range or a single operand.
    template <typename Visit> void forEachValue(const Operand& operand, Visit visit);

    Workbook& m_book;
    int m_depth = 0;
};
