// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <cstdint>

class ExternSheets;
class Formula;
class Workbook;

/// Turns a formula of the workbook model into BIFF8 tokens. The model keeps its tokens in
/// the order BIFF8 stores them, so each becomes one file token; references to other sheets
/// become 3-D references through the EXTERNSHEET table.
class FormulaWriter {
public:
    FormulaWriter(const Workbook& book, ExternSheets& externs) : m_book(book), m_externs(externs) {}

    /// The tokens (without their length); a formula BIFF8 cannot hold raises SheetFileError.
    QByteArray tokens(const Formula& formula, uint32_t ownSheetId) const;

private:
    const Workbook& m_book;
    ExternSheets& m_externs;
};
