// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/text/TextLayout.h"

#include "sheet/model/CellStyle.h"
#include "sheet/model/Sheet.h"
#include "sheet/model/Workbook.h"
#include "support/CzechText.h"

#include <algorithm>
#include <cmath>

// Turns sheet rows into lines of fixed-width text. TextLineWriter::line walks a row's columns,
// appendPadded fits each cell to its column's width, and appendCellText supplies the text as
// shown. Widths come from SirkyProText, where the + 1 leaves room for the blank that
// appendCellText puts after a text. The writer keeps its buffers and number formatters between
// rows, so the view that line returns is overwritten by the next call.
std::vector<int> SirkyProText(const Sheet& sheet) {
    std::vector<int> widths;
    const int last = sheet.lastCol() + 1;
    widths.reserve(size_t(last));
    // The extra column is dropped when the sheet is used up to MaxCol, as no column lies beyond
    // it. A column width of 2560 gives 2560 / 256 + 1 = 11 characters.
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
    // Width 10 and length 5 give 2.5, so 2 blanks after and 3 before; length 3 gives 3.5, so 4
    // after and 3 before.
    const int after = int(std::nearbyint((width - length) / 2.0)); // halves to even
    return QString(width - after - length, u' ') + text + QString(after, u' ');
}

namespace {

bool isBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

/// True when the text holds something other than blanks and control characters.
bool hasContent(std::u16string_view text) {
    // A non-breaking space (U+00A0) lies above the blank and so counts as content.
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c > u' '; });
}

/// Appends the text on one line: each line break in it (CR LF, CR, LF, a line or
/// paragraph separator) becomes one blank, so a row stays one line of the export.
void appendOneLine(QStringView text, std::u16string& out) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!isBreak(c)) {
            out += c;
            continue;
        }
        // CR LF is one break, so its LF is stepped over: "a\r\nb" becomes "a b", not "a" and "b"
        // two blanks apart.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        out += u' ';
    }
}

void appendBlanks(std::u16string& out, int count) {
    // Callers pass width minus length, which is negative for a text wider than its column; cast to
    // size_t it would ask for a huge string.
    if (count > 0)
        out.append(size_t(count), u' ');
}

} // namespace

// Both arguments are kept as references, so the sheet and the widths must outlive the writer.
TextLineWriter::TextLineWriter(const Sheet& sheet, const std::vector<int>& widths)
    : m_sheet(sheet), m_widths(widths) {}

bool TextLineWriter::appendCellText(int row, const Cell& cell, std::u16string& out) {
    const Workbook& book = m_sheet.book();
    const std::size_t start = out.size();
    bool number = false;
    switch (cell.kind) {
    case Cell::Kind::Text:
        appendOneLine(book.strings().view(cell.text), out);
        break;
    case Cell::Kind::Number: {
        const std::uint16_t format = book.style(cell.style).numberFormat;
        // The vector grows to the highest format index met; a slot stays null until the first cell
        // with that format fills it.
        if (format >= m_formats.size())
            m_formats.resize(format + 1u);
        if (!m_formats[format])
            m_formats[format] = std::make_unique<NumberFormatter>(book.numberFormat(format));
        m_formats[format]->append(cell.number, out);
        number = true;
        break;
    }
    default:
        appendOneLine(m_sheet.formattedText(row, cell.col), out);
        // A formula counts as a number by its value's kind, and so is right-aligned like a plain
        // number.
        number = cell.kind == Cell::Kind::Formula &&
                 m_sheet.value(row, cell.col).kind == CellValue::Kind::Number;
        break;
    }
    // Starts at this cell's first character, so text already in out keeps its non-breaking spaces.
    if (number) // a number's non-breaking spaces (grouping) become blanks
        std::replace(out.begin() + std::ptrdiff_t(start), out.end(), u'\u00A0', u' ');
    // This blank is part of the length that appendPadded measures, so a right-aligned "123" in
    // width 11 gets 7 blanks before it and ends one short of the column's edge.
    out += u' ';
    return number;
}

void TextLineWriter::appendPadded(int row, const Cell* cell, int width, std::u16string& out) {
    if (!cell) { // an unused cell: one blank
        appendBlanks(out, std::max(width, 1));
        return;
    }
    m_text.clear();
    const bool number = appendCellText(row, *cell, m_text);
    const int length = int(m_text.size());
    const int align = m_sheet.book().style(cell->style).hAlign;
    // Numbers go right whatever alignment their style names. A text longer than the width gets no
    // blanks and is not cut here; line() deals with the overrun.
    if (number || align == CellStyle::Right) {
        appendBlanks(out, width - length);
        out += m_text;
    } else if (align == CellStyle::Center && length < width) {
        const int after = int(std::nearbyint((width - length) / 2.0)); // halves to even
        appendBlanks(out, width - after - length);
        out += m_text;
        appendBlanks(out, after);
    } else {
        out += m_text;
        appendBlanks(out, width - length);
    }
}

QStringView TextLineWriter::line(int row) {
    m_line.clear();
    const SheetRow* cells = m_sheet.row(row);
    if (!cells)
        return {};
    std::size_t position = 0;
    const int last = cells->lastValueCol();
    auto next = cells->cells.begin();
    for (int col = 1; col <= last; ++col) {
        // Columns and cells are walked together in one pass, which relies on the row's cells being
        // in ascending column order.
        while (next != cells->cells.end() && next->col < col)
            ++next;
        // A hidden column leaves position as it is, so the next visible column closes up to the
        // one before.
        if (m_sheet.columnHidden(col))
            continue;
        const Cell* cell = next != cells->cells.end() && next->col == col ? &*next : nullptr;
        const int width = size_t(col - 1) < m_widths.size() ? m_widths[size_t(col - 1)]
                                                            : m_sheet.columnWidth(col) / 256 + 1;
        // The line is longer than position only after an overrun. With two columns of width 5,
        // "abcdefg" and its blank take 8 characters: a blank second column just fills the line to
        // 10, while "xy" cuts it back to "abcde" and gives "abcdexy   ".
        if (m_line.size() == position) {
            appendPadded(row, cell, width, m_line);
        } else {
            // The text before ran on past its column: a cell with content cuts it back,
            // blanks only fill the line up to this column's end.
            m_piece.clear();
            appendPadded(row, cell, width, m_piece);
            if (hasContent(m_piece)) {
                m_line.resize(position);
                m_line += m_piece;
            } else if (m_line.size() < position + size_t(width)) {
                m_line.resize(position + size_t(width), u' ');
            }
        }
        // Adds the column's width, not the characters written; the difference is how the next
        // column notices an overrun.
        position += size_t(width);
    }
    return QStringView(m_line.data(), qsizetype(m_line.size()));
}

QString TextLine(const Sheet& sheet, int row, const std::vector<int>& widths) {
    // The copy is needed because the view points into the buffer of a writer that ends with this
    // statement.
    return TextLineWriter(sheet, widths).line(row).toString();
}
