// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/FormulaEvaluator.h"

#include "sheet/model/Sheet.h"
#include "sheet/model/Workbook.h"
#include "support/DecimalSum.h"

#include <cmath>
#include <optional>

namespace {

/// A value as a number for arithmetic: empty 0, text only when it reads as a number.
std::optional<double> toNumber(const CellValue& v) {
    switch (v.kind) {
    case CellValue::Kind::Empty:
        return 0.0;
    case CellValue::Kind::Number:
    case CellValue::Kind::Bool:
        return v.number;
    // The trimmed text must be a number as a whole in the C locale: " 12 " gives 12, while "1,5",
    // "12 x" and empty text give nothing.
    case CellValue::Kind::Text: {
        bool ok = false;
        const double n = v.text.trimmed().toDouble(&ok);
        return ok ? std::optional<double>(n) : std::nullopt;
    }
    case CellValue::Kind::Error:
        break;
    }
    return std::nullopt;
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. Negative digits round before the
// decimal point: 1234 with -2 is scaled to 12.34, rounded to 12 and scaled back to 1200.
double roundHalfAway(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

/// Orders values the way spreadsheets compare them: numbers, then text, then logicals.
int compareValues(const CellValue& a, const CellValue& b) {
    // The kind decides before the content, so 5 is less than the text "1", and the text "z" is
    // less than FALSE. Empty values and errors would rank as numbers, but binary() deals with both
    // before it calls this.
    const auto rank = [](const CellValue& v) {
        return v.kind == CellValue::Kind::Text ? 1 : v.kind == CellValue::Kind::Bool ? 2 : 0;
    };
    if (rank(a) != rank(b))
        return rank(a) < rank(b) ? -1 : 1;
    if (rank(a) == 1)
        return a.text.compare(b.text, Qt::CaseInsensitive);
    return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
}

} // namespace

// Evaluates the formula on top of the work list. When that one needs a formula that is out of
// date, the needed one is pushed above it, and the first is tried again once the other is done. If
// A1 is =B1+C1 and both are stale formulas, A1 stops at B1, then at C1, and completes on its third
// try.
const CellValue& FormulaEvaluator::valueOf(Sheet& sheet, FormulaCell& formula) {
    struct Pending {
        Sheet* sheet;
        FormulaCell* formula;
    };
    // The entries are held across evaluations, so the formulas they point to must stay in place
    // until the list is empty.
    std::vector<Pending> work{{&sheet, &formula}};
    while (!work.empty()) {
        const Pending top = work.back();
        // Reached right after a value was stored, and also when the value was current from the
        // start. The mark has to be cleared here, or the next computation after an edit would take
        // the formula for a cycle.
        if (top.formula->epoch == m_book.valueEpoch()) {
            top.formula->evaluating = false;
            work.pop_back();
            continue;
        }
        top.formula->evaluating = true;
        // A request left over from the last pass would make evaluate() give up at its first token.
        m_needed = nullptr;
        std::optional<CellValue> result = evaluate(*top.sheet, top.formula->formula);
        if (!result) {
            work.push_back({m_neededSheet, m_needed});
            continue;
        }
        top.formula->value = std::move(*result);
        top.formula->epoch = m_book.valueEpoch();
    }
    return formula.value;
}

// Runs the tokens on a stack of operands and keeps nothing between tries: once a missing formula
// is computed, this one starts again from its first token.
std::optional<CellValue> FormulaEvaluator::evaluate(Sheet& sheet, const Formula& formula) {
    std::vector<Operand> stack;
    const auto pop = [&stack]() {
        // A missing operand reads as an empty value, so a token list with too few operands still
        // gives a result.
        Operand o = stack.empty() ? Operand{} : std::move(stack.back());
        if (!stack.empty())
            stack.pop_back();
        return o;
    };
    for (const FormulaToken& t : formula.tokens()) {
        using Op = FormulaToken::Op;
        switch (t.op) {
        case Op::Number:
            stack.push_back({CellValue::ofNumber(t.number), nullptr, {}});
            break;
        case Op::String:
            stack.push_back({CellValue::ofText(t.text), nullptr, {}});
            break;
        case Op::Bool:
            stack.push_back({CellValue::ofBool(t.number != 0), nullptr, {}});
            break;
        case Op::Ref:
        // References stay unread on the stack, because functions need the range itself; scalar()
        // reads the cell where one value is wanted.
        case Op::Area:
            stack.push_back(reference(sheet, t));
            break;
        // The token order already holds the grouping; the token matters only for the text.
        case Op::Paren:
            break;
        case Op::Plus:
            stack.push_back({scalar(pop()), nullptr, {}});
            break;
        case Op::Neg:
            // Computed as 0 - x, so errors, text and empty cells follow the rules of binary():
            // -"5" gives -5 and -"a" gives #VALUE!.
            stack.push_back({binary(Op::Sub, CellValue::ofNumber(0), scalar(pop())), nullptr, {}});
            break;
        case Op::Func:
            stack.push_back({call(t, stack), nullptr, {}});
            break;
        default: {
            const CellValue right = scalar(pop());
            const CellValue left = scalar(pop());
            stack.push_back({binary(t.op, left, right), nullptr, {}});
        }
        }
        // Checked after each token, so the placeholder from cellValue() cannot end up in a stored
        // value.
        if (m_needed)
            return std::nullopt;
    }
    if (stack.empty())
        return CellValue::ofError(CellError::Value);
    // The last operand can still be an unread reference, as in =A1, so reading it may ask for
    // another formula.
    CellValue result = scalar(stack.back());
    if (m_needed)
        return std::nullopt;
    // A formula showing an empty cell shows 0.
    return result.kind == CellValue::Kind::Empty ? CellValue::ofNumber(0) : result;
}

FormulaEvaluator::Operand FormulaEvaluator::reference(Sheet& own, const FormulaToken& t) {
    Sheet* target = &own;
    if (t.sheetId != 0) {
        const int index = m_book.indexOfSheet(t.sheetId);
        if (index == 0)
            return {CellValue::ofError(CellError::Ref), nullptr, {}};
        target = &m_book.sheet(index);
    }
    return {{}, target, CellRange::spanning(t.row1, t.col1, t.row2, t.col2)};
}

CellValue FormulaEvaluator::cellValue(Sheet& sheet, int row, int col) {
    const SheetRow* r = sheet.row(row);
    const Cell* cell = r ? r->find(col) : nullptr;
    if (!cell || cell->kind != Cell::Kind::Formula)
        return sheet.value(row, col);
    FormulaCell& formula = sheet.m_formulas[cell->formula];
    // A formula many others refer to is computed once per epoch and then reused.
    if (formula.epoch == m_book.valueEpoch())
        return formula.value;
    // With A1 =B1 and B1 =A1, A1 waits while B1 is evaluated; B1 meets A1 marked and becomes
    // #VALUE!, and A1 then takes that error from B1.
    if (formula.evaluating) // waiting for its dependencies: a cycle
        return CellValue::ofError(CellError::Value);
    // The first request is kept. The empty value returned below is a placeholder, to be discarded
    // whenever m_needed is set.
    if (!m_needed) {
        m_neededSheet = &sheet;
        m_needed = &formula;
    }
    return {};
}

CellValue FormulaEvaluator::scalar(const Operand& operand) {
    if (!operand.sheet)
        return operand.value;
    // Several cells have no single value: A1:A3+1 gives #VALUE!.
    if (!operand.range.isSingleCell())
        return CellValue::ofError(CellError::Value);
    return cellValue(*operand.sheet, operand.range.row1, operand.range.col1);
}

CellValue FormulaEvaluator::binary(FormulaToken::Op op, const CellValue& left,
                                   const CellValue& right) {
    using Op = FormulaToken::Op;
    // Errors pass through unchanged, the left one first: #N/A + #DIV/0! gives #N/A.
    if (left.kind == CellValue::Kind::Error)
        return left;
    if (right.kind == CellValue::Kind::Error)
        return right;
    // Needs the comparison operators to stand together in Op, with Eq first and Ge last.
    if (op >= Op::Eq && op <= Op::Ge) {
        // An empty cell compares as 0: it equals 0 but not the text "", which ranks above numbers.
        const CellValue l = left.kind == CellValue::Kind::Empty ? CellValue::ofNumber(0) : left;
        const CellValue r = right.kind == CellValue::Kind::Empty ? CellValue::ofNumber(0) : right;
        const int c = compareValues(l, r);
        const bool result = op == Op::Eq   ? c == 0
                            : op == Op::Ne ? c != 0
                            : op == Op::Lt ? c < 0
                            : op == Op::Le ? c <= 0
                            : op == Op::Gt ? c > 0
                                           : c >= 0;
        return CellValue::ofBool(result);
    }
    // Unlike comparisons, arithmetic converts: "5"+1 gives 6 and TRUE+1 gives 2, although "5"=5 is
    // false.
    const auto a = toNumber(left);
    const auto b = toNumber(right);
    if (!a || !b)
        return CellValue::ofError(CellError::Value);
    switch (op) {
    case Op::Add:
        return CellValue::ofNumber(*a + *b);
    case Op::Sub:
        return CellValue::ofNumber(*a - *b);
    case Op::Mul:
        return CellValue::ofNumber(*a * *b);
    case Op::Div:
        return *b == 0 ? CellValue::ofError(CellError::Div0) : CellValue::ofNumber(*a / *b);
    default:
        return CellValue::ofError(CellError::Value);
    }
}

template <typename Visit> void FormulaEvaluator::forEachValue(const Operand& operand, Visit visit) {
    if (!operand.sheet) {
        // The flag tells a value written as an argument (false) from one read through a reference
        // (true); call() converts text only in the first case.
        visit(operand.value, false);
        return;
    }
    Sheet& sheet = *operand.sheet;
    const CellRange& r = operand.range;
    // Keeps a range over a whole column from walking rows the sheet has no slot for.
    const int lastRow = std::min(r.row2, sheet.rowSlots());
    for (int row = std::max(r.row1, 1); row <= lastRow; ++row) {
        const SheetRow* data = sheet.row(row);
        if (!data)
            continue;
        for (const Cell& cell : data->cells) {
            if (cell.col < r.col1 || !cell.hasValue())
                continue;
            // Leaving the loop here needs the cells of a row to be sorted by column.
            if (cell.col > r.col2)
                break;
            // The visitor may also get the placeholder of a formula not computed yet; evaluate()
            // then drops the whole result, so what it added does not matter.
            visit(cellValue(sheet, row, cell.col), true);
            if (m_needed)
                return;
        }
    }
}

CellValue FormulaEvaluator::call(const FormulaToken& t, std::vector<Operand>& stack) {
    // Takes no more operands than the stack holds, so the iterators below stay inside it. The
    // arguments keep their written order.
    const size_t argc = std::min<size_t>(t.argCount, stack.size());
    std::vector<Operand> args(std::make_move_iterator(stack.end() - static_cast<long>(argc)),
                              std::make_move_iterator(stack.end()));
    stack.resize(stack.size() - argc);

    // Formulas read from files may carry any argument count.
    const size_t needed =
        t.function == FormulaFunction::If || t.function == FormulaFunction::Round ? 2 : 0;
    if (args.size() < needed)
        return CellValue::ofError(CellError::Value);
    if (t.function == FormulaFunction::If) {
        const CellValue cond = scalar(args[0]);
        if (cond.kind == CellValue::Kind::Error)
            return cond;
        const auto truth = toNumber(cond);
        if (!truth)
            return CellValue::ofError(CellError::Value);
        // The tokens of both branches have run by now, but only the chosen operand is read.
        // IF(A1=0,0,1/A1) gives 0 for A1 = 0 although 1/A1 became #DIV/0!, and a plain reference
        // in the other branch is not computed for this formula.
        if (*truth != 0)
            return scalar(args[1]);
        return args.size() > 2 ? scalar(args[2]) : CellValue::ofBool(false);
    }
    if (t.function == FormulaFunction::Round) {
        const CellValue v = scalar(args[0]);
        const CellValue d = scalar(args[1]);
        const auto value = toNumber(v);
        const auto digits = toNumber(d);
        if (v.kind == CellValue::Kind::Error)
            return v;
        if (!value || !digits)
            return CellValue::ofError(CellError::Value);
        // A fractional digit count is cut toward zero: 1.9 rounds to one decimal place.
        return CellValue::ofNumber(roundHalfAway(*value, static_cast<int>(std::trunc(*digits))));
    }

    // SUM, AVERAGE, MIN, MAX, COUNT: numbers of ranges count; other cells are skipped.
    // Amounts add up exactly (DecimalSum): a column of prices totals to the cent.
    DecimalSum sum;
    double low = 0, high = 0;
    long count = 0;
    std::optional<CellValue> error;
    for (const Operand& arg : args) {
        forEachValue(arg, [&](const CellValue& v, bool fromRange) {
            if (v.kind == CellValue::Kind::Error) {
                // The first error wins and the walk goes on; COUNT passes over errors.
                if (t.function != FormulaFunction::Count && !error)
                    error = v;
                return;
            }
            std::optional<double> n;
            // With the text "5" in A1, SUM(A1) adds nothing, while SUM("5") adds 5.
            if (v.kind == CellValue::Kind::Number)
                n = v.number;
            else if (!fromRange)
                n = toNumber(v);
            if (!n) {
                if (!fromRange && t.function != FormulaFunction::Count && !error)
                    error = CellValue::ofError(CellError::Value);
                return;
            }
            // The first number sets both bounds; starting from 0 would make MIN(3,5) give 0.
            // Without any number both stay 0.
            low = count == 0 ? *n : std::min(low, *n);
            high = count == 0 ? *n : std::max(high, *n);
            sum.add(*n);
            ++count;
        });
    }
    if (error)
        return *error;
    switch (t.function) {
    case FormulaFunction::Count:
        return CellValue::ofNumber(static_cast<double>(count));
    case FormulaFunction::Average:
        return count == 0 ? CellValue::ofError(CellError::Div0)
                          : CellValue::ofNumber(sum.mean(count));
    case FormulaFunction::Min:
        return CellValue::ofNumber(low);
    case FormulaFunction::Max:
        return CellValue::ofNumber(high);
    default:
        return CellValue::ofNumber(sum.value());
    }
}
