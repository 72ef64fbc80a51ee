// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/Formula.h"

#include "sheet/model/CellReference.h"
#include "sheet/model/FormulaParser.h"
#include "sheet/model/Workbook.h"

#include <QStringList>

namespace {

// Turns formula text into tokens through FormulaParser, and tokens back into text. toText() walks
// the reverse Polish tokens with a stack of strings: operands push their text, operators and
// functions pop their arguments and push the joined result, and the string left on top is the
// formula. Sheets are kept by id and looked up when the text is made, so it shows the name the
// sheet has then.
QString functionName(FormulaFunction f) {
    switch (f) {
    case FormulaFunction::Count:
        return QStringLiteral("COUNT");
    case FormulaFunction::If:
        return QStringLiteral("IF");
    case FormulaFunction::Sum:
        return QStringLiteral("SUM");
    case FormulaFunction::Average:
        return QStringLiteral("AVERAGE");
    case FormulaFunction::Min:
        return QStringLiteral("MIN");
    case FormulaFunction::Max:
        return QStringLiteral("MAX");
    case FormulaFunction::Round:
        return QStringLiteral("ROUND");
    }
    return QStringLiteral("?");
}

QString operatorText(FormulaToken::Op op) {
    switch (op) {
    case FormulaToken::Op::Add:
        return QStringLiteral("+");
    case FormulaToken::Op::Sub:
        return QStringLiteral("-");
    case FormulaToken::Op::Mul:
        return QStringLiteral("*");
    case FormulaToken::Op::Div:
        return QStringLiteral("/");
    case FormulaToken::Op::Eq:
        return QStringLiteral("=");
    case FormulaToken::Op::Ne:
        return QStringLiteral("<>");
    case FormulaToken::Op::Lt:
        return QStringLiteral("<");
    case FormulaToken::Op::Le:
        return QStringLiteral("<=");
    case FormulaToken::Op::Gt:
        return QStringLiteral(">");
    case FormulaToken::Op::Ge:
        return QStringLiteral(">=");
    default:
        return QString();
    }
}

/// A sheet name as a formula writes it: quoted when it is not a plain word.
QString sheetPrefix(const QString& name) {
    // A leading digit forces quotes because the parser would read it as a number: sheet 2024 must
    // be written '2024'!A1. The empty test comes first, since name[0] needs a character.
    bool plain = !name.isEmpty() && !name[0].isDigit();
    for (const QChar c : name)
        plain = plain && (c.isLetterOrNumber() || c == u'_');
    if (plain)
        return name + u'!';
    QString quoted = name;
    // Doubled as FormulaParser::quotedSheetName() expects it: a'b is written 'a''b'!
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + QStringLiteral("'!");
}

QString referenceText(const FormulaToken& t, const Workbook& book) {
    QString prefix;
    // Id 0 marks a reference typed without a sheet, which gets no prefix.
    if (t.sheetId != 0) {
        const int index = book.indexOfSheet(t.sheetId);
        if (index == 0)
            return QStringLiteral("#REF!");
        prefix = sheetPrefix(book.sheet(index).name());
    }
    QString text = prefix + CellReference::text(t.row1, t.col1, t.absRow1, t.absCol1);
    if (t.op == FormulaToken::Op::Area)
        text += u':' + CellReference::text(t.row2, t.col2, t.absRow2, t.absCol2);
    return text;
}

} // namespace

Formula Formula::parse(const QString& text, const Workbook& book, std::uint32_t ownSheetId) {
    return FormulaParser(text, book, ownSheetId).parse();
}

QString Formula::toText(const Workbook& book, std::uint32_t /*ownSheetId*/) const {
    QStringList stack;
    // Too few operands read as empty text, so an odd token list does not fail here.
    const auto pop = [&stack]() { return stack.isEmpty() ? QString() : stack.takeLast(); };
    for (const FormulaToken& t : m_tokens) {
        switch (t.op) {
        case FormulaToken::Op::Number:
            // Fifteen significant digits survive the trip through a double, so 0.1 prints as 0.1
            // and not with binary noise.
            stack << QString::number(t.number, 'g', 15);
            break;
        case FormulaToken::Op::String:
            stack << u'"' + QString(t.text).replace(u'"', QStringLiteral("\"\"")) + u'"';
            break;
        case FormulaToken::Op::Bool:
            stack << (t.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            break;
        case FormulaToken::Op::Ref:
        case FormulaToken::Op::Area:
            stack << referenceText(t, book);
            break;
        case FormulaToken::Op::Neg:
            stack << u'-' + pop();
            break;
        case FormulaToken::Op::Plus:
            stack << u'+' + pop();
            break;
        // Brackets are tokens of their own, so no precedence has to be worked out: (1+2)*3 is
        // stored as 1 2 + Paren 3 * and comes back as typed.
        case FormulaToken::Op::Paren:
            stack << u'(' + pop() + u')';
            break;
        case FormulaToken::Op::Func: {
            QStringList args;
            // The last argument lies on top, so each popped one goes in front of the others.
            for (int i = 0; i < t.argCount; ++i)
                args.prepend(pop());
            stack << functionName(t.function) + u'(' + args.join(u',') + u')';
            break;
        }
        default: {
            // The right operand was pushed last: for 5-3 the pops give 3, then 5.
            const QString right = pop();
            const QString left = pop();
            stack << left + operatorText(t.op) + right;
        }
        }
    }
    return stack.isEmpty() ? QString() : stack.last();
}
