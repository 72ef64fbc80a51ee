// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/NumberFormat.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <string>
#include <vector>

class Sheet;
struct Cell;

/// The pieces of the fixed-width text layout of a report.

/// Widths in characters of columns 1 to lastCol + 1 of the sheet, each
/// (column width / 256, fraction cut off) + 1.
std::vector<int> SirkyProText(const Sheet& sheet);

/// The text with every non-breaking space (CP1250 code 160) replaced by a blank.
QString NahradTvrdeMezery(const QString& text);

/// Centres the text in the width: when shorter, r = (width − length) / 2 rounded to the
/// nearest whole number (halves to the even neighbour) blanks go after it and the rest
/// before it; otherwise it is returned unchanged.
QString DoplnNaStred(const QString& text, int width);

/// One line of the text layout: the visible cells of a row, each padded to its column's
/// width by its alignment, a long text running on into blank columns after it.
QString TextLine(const Sheet& sheet, int row, const std::vector<int>& widths);

/// Lays out the rows of one sheet as TextLine does, for writers of every row: texts read
/// in place, each number format read once, one line buffer kept.
class TextLineWriter {
public:
    TextLineWriter(const Sheet& sheet, const std::vector<int>& widths);
    /// The row's line, valid until the next call.
    QStringView line(int row);

private:
    /// Appends the cell's text as shown (one line) and a blank; true when it is a number.
    bool appendCellText(int row, const Cell& cell, std::u16string& out);
    /// Appends the cell padded to the width by its alignment (a missing cell: blanks).
    void appendPadded(int row, const Cell* cell, int width, std::u16string& out);

    const Sheet& m_sheet;
    const std::vector<int>& m_widths;
    std::vector<std::unique_ptr<NumberFormatter>> m_formats; ///< by number format index
    std::u16string m_line;
    std::u16string m_piece; ///< a cell after a text that ran on
    std::u16string m_text;
};
