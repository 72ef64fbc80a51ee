// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/FormulaParser.h"

#include "sheet/model/CellReference.h"
#include "sheet/model/EF1Error.h"
#include "sheet/model/Sheet.h"
#include "sheet/model/Workbook.h"

#include <array>

namespace {

// Reads formula text by recursive descent and produces tokens in reverse Polish order. Each
// precedence level has a method: comparison() calls additive(), then come term(), unary() and
// primary(), and brackets and function arguments start again at comparison(). An operator is
// pushed after its operands, so 1+2*3 becomes 1 2 3 * +. The methods share m_pos, the next
// character to read. Errors go through fail(), which reports m_pos, so some methods first move it
// back to where the mistake begins.
struct FunctionInfo {
    const char16_t* name;
    FormulaFunction function;
    int minArgs;
    int maxArgs;
};

// Names must be in capitals, as function() looks them up in upper case; both argument limits are
// inclusive.
constexpr std::array<FunctionInfo, 7> Functions{{
    {u"SUM", FormulaFunction::Sum, 1, 30},
    {u"AVERAGE", FormulaFunction::Average, 1, 30},
    {u"MIN", FormulaFunction::Min, 1, 30},
    {u"MAX", FormulaFunction::Max, 1, 30},
    {u"COUNT", FormulaFunction::Count, 1, 30},
    {u"ROUND", FormulaFunction::Round, 2, 2},
    {u"IF", FormulaFunction::If, 2, 3},
}};

// Wide enough for references such as $C$6 as well as sheet names; primary() decides which one a
// word is.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'.';
}

} // namespace

FormulaParser::FormulaParser(const QString& text, const Workbook& book, std::uint32_t ownSheetId)
    : m_text(text), m_book(book), m_ownSheetId(ownSheetId) {}

Formula FormulaParser::parse() {
    skipBlanks();
    take(u"=");
    skipBlanks();
    if (m_pos >= m_text.size())
        fail(QStringLiteral("vzorec je prázdný"));
    comparison();
    skipBlanks();
    // comparison() stops at the first character it cannot use, so anything left is an error:
    // "1+2)" fails at the bracket.
    if (m_pos < m_text.size())
        fail(QStringLiteral("neočekávaný znak „%1“").arg(m_text[m_pos]));
    // The tokens are moved out, so a parser object serves for one parse.
    return Formula(std::move(m_out));
}

void FormulaParser::comparison() {
    additive();
    for (;;) {
        skipBlanks();
        FormulaToken::Op op;
        // Longer operators come first: "<=" taken as "<" would leave "=" where an operand must
        // start.
        if (take(u"<>"))
            op = FormulaToken::Op::Ne;
        else if (take(u"<="))
            op = FormulaToken::Op::Le;
        else if (take(u">="))
            op = FormulaToken::Op::Ge;
        else if (take(u"<"))
            op = FormulaToken::Op::Lt;
        else if (take(u">"))
            op = FormulaToken::Op::Gt;
        else if (take(u"="))
            op = FormulaToken::Op::Eq;
        else
            return;
        additive();
        pushOp(op);
    }
}

void FormulaParser::additive() {
    term();
    for (;;) {
        skipBlanks();
        if (take(u"+")) {
            term();
            pushOp(FormulaToken::Op::Add);
        } else if (take(u"-")) {
            // Pushing inside the loop groups from the left: 10-4-3 becomes 10 4 - 3 -, which is 3.
            term();
            pushOp(FormulaToken::Op::Sub);
        } else {
            return;
        }
    }
}

void FormulaParser::term() {
    unary();
    for (;;) {
        skipBlanks();
        if (take(u"*")) {
            unary();
            pushOp(FormulaToken::Op::Mul);
        } else if (take(u"/")) {
            unary();
            pushOp(FormulaToken::Op::Div);
        } else {
            return;
        }
    }
}

void FormulaParser::unary() {
    skipBlanks();
    // Calls itself, so signs may be stacked: --5 becomes 5 Neg Neg. A sign binds tighter than *
    // and /.
    if (take(u"-")) {
        unary();
        pushOp(FormulaToken::Op::Neg);
    } else if (take(u"+")) {
        unary();
        pushOp(FormulaToken::Op::Plus);
    } else {
        primary();
    }
}

void FormulaParser::primary() {
    skipBlanks();
    const QChar c = peek();
    if (c.isNull())
        fail(QStringLiteral("vzorec končí předčasně"));
    if (c.isDigit() || c == u'.')
        return number();
    if (c == u'"')
        return string();
    if (take(u"(")) {
        comparison();
        skipBlanks();
        if (!take(u")"))
            fail(QStringLiteral("chybí „)“"));
        // Kept as a token so that Formula::toText() can write the brackets back.
        pushOp(FormulaToken::Op::Paren);
        return;
    }
    if (c == u'\'') {
        // The name is already checked and the "!" consumed, so findSheet() gives a valid index
        // here.
        const QString sheet = quotedSheetName();
        return reference(QString(), m_book.sheet(m_book.findSheet(sheet)).id());
    }
    const qsizetype start = m_pos;
    const QString name = word();
    if (name.isEmpty())
        fail(QStringLiteral("neočekávaný znak „%1“").arg(c));
    // Tested before functions and logicals, so a sheet may be called SUM or TRUE.
    if (peek() == u'!') {
        const int index = m_book.findSheet(name);
        if (index == 0) {
            // Lets the message point at the start of the name.
            m_pos = start;
            fail(QStringLiteral("neznámý list „%1“").arg(name));
        }
        ++m_pos;
        return reference(QString(), m_book.sheet(index).id());
    }
    skipBlanks();
    if (peek() == u'(')
        return function(name);
    const QString upper = name.toUpper();
    if (upper == u"TRUE" || upper == u"FALSE") {
        FormulaToken t;
        t.op = FormulaToken::Op::Bool;
        t.number = upper == u"TRUE" ? 1 : 0;
        return push(t);
    }
    // Also gives back the blanks skipped while looking for "("; rereading the word leaves m_pos
    // right behind it.
    m_pos = start;
    reference(word(), 0);
}

void FormulaParser::number() {
    const qsizetype start = m_pos;
    while (peek().isDigit() || peek() == u'.')
        ++m_pos;
    if (peek() == u'e' || peek() == u'E') {
        const qsizetype mark = m_pos++;
        if (peek() == u'+' || peek() == u'-')
            ++m_pos;
        // Without digits the "e" is no exponent: of "2e+" only the 2 is read, and m_pos returns to
        // the "e".
        if (!peek().isDigit())
            m_pos = mark;
        while (peek().isDigit())
            ++m_pos;
    }
    bool ok = false;
    FormulaToken t;
    t.number = QStringView(m_text).mid(start, m_pos - start).toDouble(&ok);
    if (!ok) {
        m_pos = start;
        fail(QStringLiteral("chybné číslo"));
    }
    push(t);
}

void FormulaParser::string() {
    ++m_pos; // opening quote
    FormulaToken t;
    t.op = FormulaToken::Op::String;
    for (;;) {
        if (m_pos >= m_text.size())
            fail(QStringLiteral("chybí uzavírací uvozovky"));
        const QChar c = m_text[m_pos++];
        if (c == u'"') {
            // A doubled quote stands for one: "a""b" reads as a"b.
            if (peek() != u'"')
                break;
            ++m_pos;
        }
        t.text += c;
    }
    push(t);
}

void FormulaParser::function(const QString& name) {
    const QString upper = name.toUpper();
    const FunctionInfo* info = nullptr;
    for (const FunctionInfo& f : Functions)
        if (upper == QStringView(f.name))
            info = &f;
    if (!info)
        fail(QStringLiteral("neznámá funkce „%1“").arg(name));
    take(u"(");
    int args = 0;
    skipBlanks();
    // An empty list is accepted here and refused by the count check below, as each function needs
    // at least one argument.
    if (!take(u")")) {
        for (;;) {
            comparison();
            ++args;
            skipBlanks();
            if (take(u")"))
                break;
            // Either separator is accepted; Formula::toText() writes commas.
            if (!take(u",") && !take(u";"))
                fail(QStringLiteral("chybí „)“"));
        }
    }
    if (args < info->minArgs || args > info->maxArgs)
        fail(QStringLiteral("funkce %1 nemá %2 argumentů").arg(upper).arg(args));
    FormulaToken t;
    t.op = FormulaToken::Op::Func;
    t.function = info->function;
    // The cast loses nothing, since the check above lets at most 30 arguments through.
    t.argCount = static_cast<std::uint8_t>(args);
    push(t);
}

void FormulaParser::reference(const QString& first, std::uint32_t sheetId) {
    const qsizetype start = m_pos;
    const QString text1 = first.isEmpty() ? word() : first;
    const auto ref1 = CellReference::parse(text1);
    if (!ref1)
        fail(text1.isEmpty() ? QStringLiteral("chybí odkaz na buňku")
                             : QStringLiteral("neznámý název „%1“").arg(text1));
    FormulaToken t;
    t.op = FormulaToken::Op::Ref;
    t.sheetId = sheetId;
    // A single cell fills both corners, so the evaluator can treat it as a range of one cell.
    t.row1 = t.row2 = ref1->row;
    t.col1 = t.col2 = ref1->col;
    t.absRow1 = t.absRow2 = ref1->absRow;
    t.absCol1 = t.absCol2 = ref1->absCol;
    const qsizetype beforeBlanks = m_pos;
    skipBlanks();
    if (take(u":")) {
        skipBlanks();
        const auto ref2 = CellReference::parse(word());
        if (!ref2)
            fail(QStringLiteral("chybná oblast"));
        t.op = FormulaToken::Op::Area;
        // The corners are stored as typed, so B9:A1 keeps its order; the sheet comes from the
        // first corner.
        t.row2 = ref2->row;
        t.col2 = ref2->col;
        t.absRow2 = ref2->absRow;
        t.absCol2 = ref2->absCol;
    } else {
        // No range follows, so the blanks are given back.
        m_pos = beforeBlanks;
    }
    // CellReference::parse() has much wider limits than a sheet, so both corners are checked here.
    if (std::max(t.row1, t.row2) > Sheet::MaxRow || std::max(t.col1, t.col2) > Sheet::MaxCol) {
        m_pos = start;
        fail(QStringLiteral("odkaz mimo list"));
    }
    push(t);
}

QString FormulaParser::word() {
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && isWordChar(m_text[m_pos]))
        ++m_pos;
    return m_text.mid(start, m_pos - start);
}

QString FormulaParser::quotedSheetName() {
    const qsizetype start = m_pos++;
    QString name;
    for (;;) {
        if (m_pos >= m_text.size())
            fail(QStringLiteral("chybí uzavírací apostrof"));
        const QChar c = m_text[m_pos++];
        if (c == u'\'') {
            // A doubled apostrophe is part of the name: 'a''b'! reads as a'b.
            if (peek() != u'\'')
                break;
            ++m_pos;
        }
        name += c;
    }
    // Consumes the "!", so the caller goes on at the cell reference.
    if (!take(u"!") || m_book.findSheet(name) == 0) {
        m_pos = start;
        fail(QStringLiteral("neznámý list „%1“").arg(name));
    }
    return name;
}

void FormulaParser::skipBlanks() {
    while (m_pos < m_text.size() && m_text[m_pos].isSpace())
        ++m_pos;
}

bool FormulaParser::take(QStringView what) {
    // Moves only on a match, so callers can try one alternative after another.
    if (!QStringView(m_text).mid(m_pos).startsWith(what))
        return false;
    m_pos += what.size();
    return true;
}

QChar FormulaParser::peek() const {
    return m_pos < m_text.size() ? m_text[m_pos] : QChar();
}

// Does not return, and callers depend on it: reference() uses the parsed result right after its
// check. The position is shown counted from 1.
void FormulaParser::fail(const QString& what) const {
    throw EF1Error(
        QStringLiteral("Chybný vzorec „%1“: %2 (znak %3)").arg(m_text, what).arg(m_pos + 1));
}

void FormulaParser::pushOp(FormulaToken::Op op) {
    FormulaToken t;
    t.op = op;
    push(t);
}
