// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/FormulaReader.h"

#include "sheet/files/SheetFileError.h"
#include "sheet/files/xls/ByteReader.h"
#include "sheet/files/xls/Ptg.h"

namespace {

using Op = FormulaToken::Op;

std::optional<Op> operatorOf(uint8_t token) {
    switch (token) {
    case ptg::Add:
        return Op::Add;
    case ptg::Sub:
        return Op::Sub;
    case ptg::Mul:
        return Op::Mul;
    case ptg::Div:
        return Op::Div;
    case ptg::Lt:
        return Op::Lt;
    case ptg::Le:
        return Op::Le;
    case ptg::Eq:
        return Op::Eq;
    case ptg::Ge:
        return Op::Ge;
    case ptg::Gt:
        return Op::Gt;
    case ptg::Ne:
        return Op::Ne;
    case ptg::Uplus:
        return Op::Plus;
    case ptg::Uminus:
        return Op::Neg;
    case ptg::Paren:
        return Op::Paren;
    default:
        return std::nullopt;
    }
}

// The numbers are the file's own function indices; any other makes read() give up on the whole
// formula.
std::optional<FormulaFunction> functionOf(uint16_t index) {
    switch (index) {
    case 0:
        return FormulaFunction::Count;
    case 1:
        return FormulaFunction::If;
    case 4:
        return FormulaFunction::Sum;
    case 5:
        return FormulaFunction::Average;
    case 6:
        return FormulaFunction::Min;
    case 7:
        return FormulaFunction::Max;
    case 27:
        return FormulaFunction::Round;
    default:
        return std::nullopt;
    }
}

/// One cell; the model keeps it as a range of one cell.
void cell(ByteReader& in, FormulaToken& t) {
    // Rows and columns count from zero in the file and from one in the model.
    t.row1 = t.row2 = in.u16() + 1;
    const uint16_t col = in.u16();
    // The low byte is the column and the top two bits mean "relative", hence the negations below:
    // 0xC002 is column 3 with both row and column relative.
    t.col1 = t.col2 = (col & 0xFF) + 1;
    t.absRow1 = t.absRow2 = !(col & 0x8000);
    t.absCol1 = t.absCol2 = !(col & 0x4000);
}

// Both rows come before both columns, so the fields can't be read as two cells in turn. Each
// column field carries the flags of its own corner.
void area(ByteReader& in, FormulaToken& t) {
    t.row1 = in.u16() + 1;
    t.row2 = in.u16() + 1;
    const uint16_t c1 = in.u16(), c2 = in.u16();
    t.col1 = (c1 & 0xFF) + 1;
    t.col2 = (c2 & 0xFF) + 1;
    t.absRow1 = !(c1 & 0x8000);
    t.absCol1 = !(c1 & 0x4000);
    t.absRow2 = !(c2 & 0x8000);
    t.absCol2 = !(c2 & 0x4000);
}

} // namespace

// Walks the tokens once, keeping their order and only counting how many operands would be on the
// stack. For A1+2 the depth goes 1, 2 and back to 1. Unsupported, truncated or unbalanced input
// gives nullopt, never a partial formula.
std::optional<Formula> FormulaReader::read(const QByteArray& tokens) const {
    ByteReader in(tokens);
    std::vector<FormulaToken> out;
    int depth = 0; // operands on the stack, to reject malformed token lists
    try {
        while (!in.atEnd()) {
            const uint8_t token = in.u8();
            FormulaToken t;
            // Tokens below 0x20 are compared whole; the others carry an operand class in their
            // upper bits, which is masked off further down.
            if (token < 0x20) {
                if (const auto op = operatorOf(token)) {
                    const bool unary = *op == Op::Plus || *op == Op::Neg || *op == Op::Paren;
                    if (depth < (unary ? 1 : 2))
                        return std::nullopt;
                    // A binary operator replaces two operands with one result; a unary one or a
                    // parenthesis replaces its operand, leaving the depth as it was.
                    depth -= unary ? 0 : 1;
                    t.op = *op;
                    out.push_back(t);
                    continue;
                }
                switch (token) {
                case ptg::Str:
                    t.op = Op::String;
                    t.text = in.shortUnicodeString();
                    break;
                case ptg::Bool:
                    t.op = Op::Bool;
                    t.number = in.u8() ? 1 : 0;
                    break;
                case ptg::Int:
                    t.op = Op::Number;
                    t.number = in.u16();
                    break;
                case ptg::Num:
                    t.op = Op::Number;
                    t.number = in.f64();
                    break;
                case ptg::Attr: {
                    const uint8_t kind = in.u8();
                    // Must be consumed even though it is unused, or the loop would take these two
                    // bytes for tokens.
                    in.u16();
                    if (kind & 0x04) // a jump table: CHOOSE, not held by the model
                        return std::nullopt;
                    if (!(kind & 0x10)) // spaces, IF and skip jumps: layout only
                        continue;
                    // What remains is the short form of a SUM with one argument. It becomes an
                    // ordinary function token, and its result takes the place of its operand, so
                    // the depth stays the same.
                    if (depth < 1)
                        return std::nullopt;
                    t.op = Op::Func;
                    t.function = FormulaFunction::Sum;
                    t.argCount = 1;
                    out.push_back(t);
                    continue;
                }
                default:
                    return std::nullopt;
                }
                // Only constants get this far, and each pushes one operand.
                ++depth;
                out.push_back(t);
                continue;
            }
            switch (token & 0x1F) {
            case ptg::Func:
            case ptg::FuncVar: {
                // The variable form stores its argument count before the function index, so this
                // byte has to be read first; -1 marks the fixed form, which has none.
                const int args = (token & 0x1F) == ptg::FuncVar ? (in.u8() & 0x7F) : -1;
                const auto f = functionOf(in.u16());
                if (!f)
                    return std::nullopt;
                t.op = Op::Func;
                t.function = *f;
                // The fixed form leaves the count to be known from the function: two for Round,
                // one for the others.
                t.argCount = uint8_t(args >= 0 ? args : (*f == FormulaFunction::Round ? 2 : 1));
                if (depth < t.argCount)
                    return std::nullopt;
                // The arguments give way to one result: three arguments lower the depth by two,
                // none at all raises it by one.
                depth -= t.argCount - 1;
                break;
            }
            case ptg::Ref:
                t.op = Op::Ref;
                cell(in, t);
                ++depth;
                break;
            case ptg::Area:
                t.op = Op::Area;
                area(in, t);
                ++depth;
                break;
            case ptg::Ref3d:
            case ptg::Area3d: {
                // The sheet entry precedes the row and column fields, so it is read before cell()
                // or area().
                const auto sheet = m_externs(in.u16());
                if (!sheet)
                    return std::nullopt;
                t.sheetId = *sheet;
                if ((token & 0x1F) == ptg::Ref3d) {
                    t.op = Op::Ref;
                    cell(in, t);
                } else {
                    t.op = Op::Area;
                    area(in, t);
                }
                ++depth;
                break;
            }
            default:
                return std::nullopt;
            }
            out.push_back(t);
        }
    } catch (const SheetFileError&) {
        // The reader throws when a token is cut short; that rejects this formula only and doesn't
        // reach the caller as an error.
        return std::nullopt;
    }
    // A whole formula leaves exactly one result. An empty token list ends at depth 0 and is
    // refused here too.
    if (depth != 1)
        return std::nullopt;
    return Formula(std::move(out));
}
