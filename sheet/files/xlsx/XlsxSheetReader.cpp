// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xlsx/XlsxSheetReader.h"

#include "sheet/files/SheetFileError.h"
#include "sheet/files/xlsx/XlsxStyles.h"
#include "sheet/model/CellReference.h"
#include "sheet/model/EF1Error.h"
#include "sheet/model/Workbook.h"

#include <cmath>
#include <cstring>

namespace {

// Turns the parser's events for one worksheet into calls on the sheet. start() picks the string
// that text() appends to, and a cell is stored only in end(), once its value and formula are
// complete. Rows, columns and some view settings are applied as they arrive, while frozen panes,
// selection, protection and print settings are collected in members until finish(), which has to
// be called after the last event. The current row and column persist between events, so that rows
// and cells without a reference continue from the previous one.
bool is(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

/// Column width in characters of the file (with the cell padding) to 1/256 character.
int modelWidth(double width) {
    // Works in whole pixels, seven to a character and five of padding. A width of 9.140625 gives
    // 64 pixels, then 59 / 7 characters, stored as 2158. Below 12 pixels the width is a share of
    // one character: width 1 gives 7 pixels and 149. Both formulas give exactly one character at
    // 12 pixels, so there is no jump.
    const double pixels = std::trunc(width * 7 + 0.5);
    const double chars = pixels >= 12 ? (pixels - 5) / 7 : pixels / 12;
    return int(std::clamp(std::lround(chars * 256), 0L, 65535L));
}

// Compares with the model's own error texts; a text that matches none of them becomes the Value
// error, so the cell still shows an error.
CellError errorOf(const QString& text) {
    for (CellError e : {CellError::Null, CellError::Div0, CellError::Value, CellError::Ref,
                        CellError::Name, CellError::Num, CellError::NA})
        if (cellErrorText(e) == text)
            return e;
    return CellError::Value;
}

/// "A1:C8", "$A$1", "A1:B2 C3": the first rectangle.
std::optional<CellRange> rangeOf(QString text) {
    text.remove(u'$');
    // Without a colon both sections return the whole text, so a single cell becomes a range of one
    // cell.
    const QString first = text.section(u' ', 0, 0);
    const auto a = CellReference::parse(first.section(u':', 0, 0));
    const auto b = CellReference::parse(first.section(u':', -1));
    // A corner beyond the sheet's limits discards the whole range instead of cutting it down.
    if (!a || !b || a->row > Sheet::MaxRow || b->row > Sheet::MaxRow || a->col > Sheet::MaxCol ||
        b->col > Sheet::MaxCol)
        return std::nullopt;
    return CellRange::spanning(a->row, a->col, b->row, b->col);
}

} // namespace

// The sheet, the shared strings and the styles are held by reference and must outlive the reader.
XlsxSheetReader::XlsxSheetReader(Sheet& sheet, const QStringList& sharedStrings,
                                 const XlsxStyles& styles, bool bookWide)
    : m_sheet(sheet), m_strings(sharedStrings), m_styles(styles), m_bookWide(bookWide) {}

void XlsxSheetReader::start(const char* name, const char** a) {
    if (is(name, "c"))
        startCell(a);
    else if (is(name, "v"))
        m_textTarget = &m_value;
    else if (is(name, "f")) {
        // The flag is kept apart from the text because a formula element may be empty, as in the
        // follower cells of a shared formula. endCell() then uses the cached value.
        m_textTarget = &m_formula;
        m_hasFormula = true;
    } else if (is(name, "t") && m_row > 0)
        m_textTarget = &m_value; // inline string
    else if (is(name, "row"))
        row(a);
    else if (is(name, "col"))
        column(a);
    else if (is(name, "oddHeader") || is(name, "oddFooter")) {
        // Header and footer share this buffer; end() copies it to the right setting before the
        // next one clears it.
        m_headerText.clear();
        m_textTarget = &m_headerText;
    } else {
        // Every other element is offered to both; the names they handle do not overlap, so at most
        // one of them acts.
        view(name, a);
        print(name, a);
    }
}

// Expat may deliver one text in several pieces, so they are appended. Without a target, such as
// for white space between elements, the characters are dropped.
void XlsxSheetReader::text(const char* chars, int length) {
    if (m_textTarget)
        m_textTarget->append(QString::fromUtf8(chars, length));
}

void XlsxSheetReader::end(const char* name) {
    if (is(name, "c"))
        endCell();
    else if (is(name, "oddHeader"))
        m_print.header = m_headerText;
    else if (is(name, "oddFooter"))
        m_print.footer = m_headerText;
    // Text following an end tag is ignored until a start tag picks a target again. The runs of an
    // inline string still add up in m_value, since only startCell() clears it.
    if (!is(name, "r"))
        m_textTarget = nullptr;
}

void XlsxSheetReader::row(const char** a) {
    // A row without a number follows the previous one: after row 4 comes 5.
    m_row = int(number(a, "r", m_row + 1));
    m_col = 0;
    // An invalid number stays in m_row, so that endCell() can refuse or skip the cells of that
    // row.
    if (m_row < 1 || m_row > Sheet::MaxRow)
        return;
    // The height is in points and the model keeps twentieths: 12.75 becomes 255. Without the
    // custom mark the row stays at the default height.
    if (flag(a, "customHeight", false) && attribute(a, "ht"))
        m_sheet.setRowHeight(m_row,
                             std::clamp(int(std::lround(number(a, "ht", 0) * 20)), 0, 32767));
    if (flag(a, "hidden", false))
        m_sheet.setRowHidden(m_row, true);
}

void XlsxSheetReader::column(const char** a) {
    const int first = int(number(a, "min", 0));
    // Cutting the last column at the sheet's limit keeps the loop short when a file formats all
    // columns to the far end. Without a maximum the loop does not run at all.
    const int last = std::min(int(number(a, "max", 0)), Sheet::MaxCol);
    // -1 stands for a missing width, since 0 is a valid one; such an element can still hide its
    // columns.
    const int width = attribute(a, "width") ? modelWidth(number(a, "width", 0)) : -1;
    for (int col = std::max(first, 1); col <= last; ++col) {
        if (width >= 0 && width != m_sheet.defaultColumnWidth())
            m_sheet.setColumnWidth(col, width);
        if (flag(a, "hidden", false))
            m_sheet.setColumnHidden(col, true);
    }
}

void XlsxSheetReader::startCell(const char** a) {
    // Counts on for a cell without a reference; a reference that parses replaces both row and
    // column. After C5, a cell without one lands in D5.
    ++m_col;
    if (const char* ref = attribute(a, "r")) {
        if (const auto parsed = CellReference::parse(QString::fromUtf8(ref))) {
            m_col = parsed->col;
            m_row = parsed->row;
        }
    }
    m_style = int(number(a, "s", 0));
    // A cell that states no type is a number.
    m_type = attribute(a, "t") ? QByteArray(attribute(a, "t")) : QByteArray("n");
    m_value.clear();
    m_formula.clear();
    m_hasFormula = false;
}

void XlsxSheetReader::endCell() {
    // An inline string counts as a value even when empty; a cell with nothing but a format does
    // not.
    const bool hasValue = !m_value.isEmpty() || m_hasFormula || m_type == "inlineStr";
    // A cell outside the sheet raises an error only if it has content, so that data is not lost
    // silently. Cells that are merely formatted out there are skipped.
    if (m_row < 1 || m_col < 1 || m_row > Sheet::MaxRow || m_col > Sheet::MaxCol) {
        if (hasValue)
            throw SheetFileError(QStringLiteral("list %1 má buňky za hranicí %2 řádků a %3 sloupců")
                                     .arg(m_sheet.name())
                                     .arg(Sheet::MaxRow)
                                     .arg(Sheet::MaxCol));
        return;
    }
    bool done = false;
    if (m_hasFormula && !m_formula.isEmpty()) {
        try {
            m_sheet.setFormula(m_row, m_col, m_formula);
            done = true;
        } catch (const EF1Error&) { // not a formula the model holds: keep its cached value
        }
    }
    // Reached by plain values, by empty formula elements and by formulas the model refused; the
    // latter two use the cached value.
    if (!done && hasValue) {
        if (m_type == "s") {
            // For this type the value is an index into the shared strings; one outside the table
            // gives an empty text.
            const int index = m_value.toInt();
            m_sheet.setText(m_row, m_col,
                            index >= 0 && index < m_strings.size() ? m_strings[index] : QString());
        } else if (m_type == "str" || m_type == "inlineStr" || m_type == "d") {
            m_sheet.setText(m_row, m_col, m_value);
        } else if (m_type == "b") {
            m_sheet.setBool(m_row, m_col, m_value.trimmed() == QLatin1String("1"));
        } else if (m_type == "e") {
            m_sheet.setError(m_row, m_col, errorOf(m_value.trimmed()));
        } else if (!m_value.isEmpty()) {
            m_sheet.setNumber(m_row, m_col, m_value.toDouble());
        }
    }
    // Runs for cells without a value too, so formatted blanks keep their look. Style 0 is not set
    // explicitly.
    if (const uint32_t style = m_styles.style(m_style); style != 0)
        m_sheet.setStyleIndex(m_row, m_col, style);
}

void XlsxSheetReader::view(const char* name, const char** a) {
    if (is(name, "sheetFormatPr") && m_bookWide && attribute(a, "defaultRowHeight")) {
        m_sheet.book().setDefaultRowHeight(
            std::clamp(int(std::lround(number(a, "defaultRowHeight", 12.75) * 20)), 0, 32767));
    } else if (is(name, "sheetView")) {
        m_sheet.setShowGridLines(flag(a, "showGridLines", true));
        m_sheet.setShowRowHeading(flag(a, "showRowColHeaders", true));
        m_sheet.setShowColHeading(flag(a, "showRowColHeaders", true));
        const int zoom = int(number(a, "zoomScale", 100));
        // A zoom outside 10 to 400 is ignored, not clamped, and the book keeps the scale it has.
        if (m_bookWide && zoom >= 10 && zoom <= 400)
            m_sheet.book().setViewScale(zoom);
        if (const auto top = rangeOf(attributeText(a, "topLeftCell"))) {
            m_topRow = top->row1;
            m_leftCol = top->col1;
        }
    } else if (is(name, "pane")) {
        const QString state = attributeText(a, "state");
        // Only in a frozen pane do the split values count columns and rows; in a plain split they
        // are distances. The clamp leaves at least one row and column to scroll.
        if (state == QLatin1String("frozen") || state == QLatin1String("frozenSplit")) {
            m_fixedCols = std::clamp(int(number(a, "xSplit", 0)), 0, Sheet::MaxCol - 1);
            m_fixedRows = std::clamp(int(number(a, "ySplit", 0)), 0, Sheet::MaxRow - 1);
        }
    } else if (is(name, "selection")) {
        // A sheet with panes may state a selection for each of them; each one replaces the ranges
        // before it, so the last one counts.
        m_selection.clear();
        for (const QString& part : attributeText(a, "sqref").split(u' ', Qt::SkipEmptyParts))
            if (const auto r = rangeOf(part))
                m_selection.push_back(*r);
        if (const auto active = rangeOf(attributeText(a, "activeCell"))) {
            m_currentRow = active->row1;
            m_currentCol = active->col1;
        }
    } else if (is(name, "sheetProtection")) {
        m_protected = flag(a, "sheet", false);
    }
}

void XlsxSheetReader::print(const char* name, const char** a) {
    PrintSettings& p = m_print;
    if (is(name, "pageMargins")) {
        // A missing margin keeps the value already in the settings.
        p.leftMargin = number(a, "left", p.leftMargin);
        p.rightMargin = number(a, "right", p.rightMargin);
        p.topMargin = number(a, "top", p.topMargin);
        p.bottomMargin = number(a, "bottom", p.bottomMargin);
        p.headerMargin = number(a, "header", p.headerMargin);
        p.footerMargin = number(a, "footer", p.footerMargin);
    } else if (is(name, "pageSetup")) {
        p.scale = std::clamp(int(number(a, "scale", 100)), 10, 400);
        p.pagesWide = std::clamp(int(number(a, "fitToWidth", 1)), 0, 32767);
        // 0 is allowed for either page count and leaves that direction without a limit. The counts
        // matter only once fitToPages is set, which comes from a different element.
        p.pagesTall = std::clamp(int(number(a, "fitToHeight", 1)), 0, 32767);
        p.landscape = attributeText(a, "orientation") == QLatin1String("landscape");
        p.leftToRight = attributeText(a, "pageOrder") == QLatin1String("overThenDown");
        p.noColor = flag(a, "blackAndWhite", false);
    } else if (is(name, "pageSetUpPr")) {
        p.fitToPages = flag(a, "fitToPage", false);
    } else if (is(name, "printOptions")) {
        p.hCenter = flag(a, "horizontalCentered", false);
        p.vCenter = flag(a, "verticalCentered", false);
        p.gridLines = flag(a, "gridLines", false);
        p.rowHeading = p.colHeading = flag(a, "headings", false);
    }
}

// To be called once, after the whole part is read. The print area is passed in by the caller
// because it does not come from this part's elements.
void XlsxSheetReader::finish(const CellRange& printArea) {
    m_print.printArea = printArea;
    m_sheet.setPrint(m_print);
    m_sheet.setProtected(m_protected);
    m_sheet.setFixedRows(m_fixedRows);
    m_sheet.setFixedCols(m_fixedCols);
    m_sheet.setTopRow(std::clamp(m_topRow, 1, Sheet::MaxRow));
    m_sheet.setLeftCol(std::clamp(m_leftCol, 1, Sheet::MaxCol));
    // If no valid range was read, the sheet keeps the selection it has.
    if (!m_selection.empty())
        m_sheet.assignSelection(m_selection, m_currentRow, m_currentCol);
}
