// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/Formula.h"

#include <QString>

#include <cstdint>
#include <vector>

class Workbook;

/// Reads the text of a formula into its tokens (reverse Polish order) by recursive
/// descent. Arguments are separated by "," or ";"; the decimal point is ".".
class FormulaParser {
public:
    FormulaParser(const QString& text, const Workbook& book, std::uint32_t ownSheetId);
    /// The parsed formula; raises EF1Error naming the fault and its position.
    Formula parse();

private:
    void comparison();
    void additive();
    void term();
    void unary();
    void primary();
    void number();
    void string();
    void function(const QString& name);
    void reference(const QString& first, std::uint32_t sheetId);
    QString word();
    QString quotedSheetName();
    void skipBlanks();
    bool take(QStringView what);
    QChar peek() const;
    [[noreturn]] void fail(const QString& what) const;
    void push(FormulaToken token) { m_out.push_back(std::move(token)); }
    void pushOp(FormulaToken::Op op);

    QString m_text;
    const Workbook& m_book;
    std::uint32_t m_ownSheetId;
    qsizetype m_pos = 0;
    std::vector<FormulaToken> m_out;
};
