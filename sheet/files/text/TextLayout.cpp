// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/text/TextLayout.h"

#include "sheet/model/CellStyle.h"
#include "sheet/model/Sheet.h"
#include "sheet/model/Workbook.h"
#include "support/CzechText.h"

#include <algorithm>
#include <cmath>

std::vector<int> SirkyProText(const Sheet& sheet) {
    std::vector<int> widths;
    const int last = sheet.lastCol() + 1;
    widths.reserve(size_t(last));
    for (int col = 1; col <= last && col <= Sheet::MaxCol; ++col)
        widths.push_back(sheet.columnWidth(col) / 256 + 1);
    return widths;
}

QString NahradTvrdeMezery(const QString& text) {
    QString result = text;
    result.replace(QChar(0x00A0), QLatin1Char(' '));
    return result;
}

QString DoplnNaStred(const QString& text, int width) {
    const int length = int(text.size());
    if (length >= width)
        return text;
    const int after = int(std::nearbyint((width - length) / 2.0)); // halves to even
    return QString(width - after - length, u' ') + text + QString(after, u' ');
}

namespace {

/// True when the text holds something other than blanks and control characters.
bool hasContent(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > u' ')
            return true;
    return false;
}

/// The text on one line: each line break in it (CR LF, CR, LF, a line or paragraph
/// separator) becomes one blank, so a row stays one line of the export.
QString oneLine(QString text) {
    const auto isBreak = [](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    };
    if (std::none_of(text.cbegin(), text.cend(), isBreak))
        return text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : text) {
        if (isBreak(c))
            c = u' ';
    }
    return text;
}

bool isNumber(const Sheet& sheet, const Cell& cell, int row) {
    if (cell.kind == Cell::Kind::Number)
        return true;
    return cell.kind == Cell::Kind::Formula &&
           sheet.value(row, cell.col).kind == CellValue::Kind::Number;
}

QString padded(const Sheet& sheet, int row, const Cell* cell, int width) {
    if (!cell) // an unused cell: one blank
        return QString(std::max(width, 1), u' ');
    QString text = oneLine(sheet.formattedText(row, cell->col)) + u' ';
    const bool number = isNumber(sheet, *cell, row);
    if (number)
        text = NahradTvrdeMezery(text);
    const int align = sheet.book().style(cell->style).hAlign;
    if (number || align == CellStyle::Right)
        return DoplnZlevaMezerami(text, width);
    if (align == CellStyle::Center)
        return DoplnNaStred(text, width);
    return DoplnZpravaMezerami(text, width);
}

} // namespace

QString TextLine(const Sheet& sheet, int row, const std::vector<int>& widths) {
    QString line;
    const SheetRow* cells = sheet.row(row);
    if (!cells)
        return line;
    int position = 0;
    const int last = cells->lastValueCol();
    auto next = cells->cells.begin();
    for (int col = 1; col <= last; ++col) {
        while (next != cells->cells.end() && next->col < col)
            ++next;
        if (sheet.columnHidden(col))
            continue;
        const Cell* cell = next != cells->cells.end() && next->col == col ? &*next : nullptr;
        const int width = size_t(col - 1) < widths.size() ? widths[size_t(col - 1)]
                                                          : sheet.columnWidth(col) / 256 + 1;
        const QString text = padded(sheet, row, cell, width);
        if (line.size() == position)
            line += text;
        else if (hasContent(text))
            line = line.left(position) + text;
        else
            line = DoplnZpravaMezerami(line, position + width);
        position += width;
    }
    return line;
}
