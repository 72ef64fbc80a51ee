// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xlsx/XlsxSheetData.h"

#include "sheet/files/SheetFileError.h"
#include "sheet/files/xlsx/XlsxFormats.h"
#include "sheet/files/xlsx/XlsxMarkup.h"
#include "sheet/model/Workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>

namespace {

// Builds a sheet's rows and cells as text in two passes over the same rows. The constructor widens
// the used range, rejects cells and texts that do not fit, has each cell's style numbered and
// prepares the markup of formula and error cells. write() walks the rows again in the same order
// and takes those prepared strings one after another, so the sheet must not change between the two
// passes. CellOpener and RowHeights only carry state within a single pass, which is why they are
// local objects there.
constexpr std::uint32_t MaxTextLength = 32767; // code points of a cell's text
constexpr double StandardHeight = 15;          // points; rows of it state no height

[[noreturn]] void fail(lxw_error error) {
    throw SheetFileError(QString::fromUtf8(lxw_strerror(error)));
}

// Row and column are 0-based, and the limits double as the "nothing used yet" marks: row 1048575
// passes, 1048576 raises. The check comes first, so a refused cell leaves the extent as it was.
// The minima start at the marks and the maxima at 0, so the first cell sets all four.
void grow(XlsxSheetData::Extent& e, std::uint32_t row, std::uint32_t col) {
    if (row >= XlsxSheetData::Extent::NoRow || col >= XlsxSheetData::Extent::NoCol)
        fail(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    e.rowMin = std::min(e.rowMin, row);
    e.rowMax = std::max(e.rowMax, row);
    e.colMin = std::min(e.colMin, col);
    e.colMax = std::max(e.colMax, col);
}

bool hasOptions(const SheetRow& row) {
    return row.height != SheetRow::NoOwnHeight || row.hidden;
}

// Counts code points, while the view's size counts UTF-16 units. There are never more code points
// than units, so a short text passes without a scan. In a longer one the low surrogates are left
// out: 20000 characters beyond the basic plane take 40000 units but count as 20000 and pass.
void checkLength(QStringView text) {
    if (std::uint32_t(text.size()) <= MaxTextLength)
        return;
    std::uint32_t codePoints = 0;
    for (const QChar c : text)
        codePoints += !c.isLowSurrogate();
    if (codePoints > MaxTextLength)
        fail(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED);
}

/// The height each row states, as files written by libxlsxwriter row by row state it, so
/// that the rows read back as before: until a row of a height of its own, every row states
/// the default height (when it is not the standard one); after it, only rows of a height or
/// hidden state of their own state theirs.
class RowHeights {
public:
    explicit RowHeights(double defaultHeight) : m_default(defaultHeight) {}

    // Must be called once for each written row, in row order, because the result depends on the
    // rows before it. With a default of 12.75, a plain row gives 12.75; a row of 400 twentieths
    // gives 20 and sets the flag; a plain row after it gives 15, for which write() states no
    // height.
    double next(const SheetRow& row) {
        double height = StandardHeight;
        if (hasOptions(row)) {
            height = row.height != SheetRow::NoOwnHeight ? row.height / 20.0 : m_default;
            if (height == 0) // a height of 0 hides the row
                height = m_default;
            // A hidden row of the default height, or a row whose own height equals the default,
            // does not count as a height of its own.
            if (height != m_default)
                m_ownSeen = true;
        }
        return m_ownSeen ? height : m_default;
    }

private:
    double m_default;
    bool m_ownSeen = false;
};

/// Opens a cell's element: `<c r="B7"` with ` s="n"` when the format is not the default
/// one, made from pieces kept for each column and format.
class CellOpener {
public:
    // Leaves the tag open after the last attribute, so the caller can add a type or close it. For
    // column 2, row 7 and format 3 it joins the column piece ending in B, the digit 7 and the
    // format piece for 3.
    void open(std::string& out, int col, std::string_view rowNumber, std::int32_t xf) {
        if (std::size_t(col) >= m_columns.size())
            grow(m_columns, std::size_t(col), [](std::string& s, int c) {
                s = "<c r=\"";
                XlsxMarkup::appendColumnName(s, c);
            });
        if (std::size_t(xf) >= m_formats.size())
            grow(m_formats, std::size_t(xf), [](std::string& s, int x) {
                // Both forms begin with the quote that ends the cell reference; format 0 adds
                // nothing more.
                s = x == 0 ? std::string("\"") : "\" s=\"" + std::to_string(x) + '"';
            });
        out += m_columns[std::size_t(col)];
        out += rowNumber;
        out += m_formats[std::size_t(xf)];
    }

private:
    template <typename Make>
    static void grow(std::vector<std::string>& pieces, std::size_t to, Make make) {
        // Makes all pieces from the old size up to the wanted index: with three pieces and an
        // index of 5 it makes 3, 4 and 5. Thus a lower index asked for later is already there.
        const std::size_t from = pieces.size();
        pieces.resize(to + 1);
        for (std::size_t i = from; i <= to; ++i)
            make(pieces[i], int(i));
    }

    std::vector<std::string> m_columns;
    std::vector<std::string> m_formats;
};

/// A formula cell with its cached result; an error cell is written as a formula giving it.
std::string formulaCell(const Sheet& sheet, int row, const Cell& cell, std::int32_t xf,
                        CellOpener& opener) {
    // Twelve characters hold any 32-bit int with its sign. to_chars writes no terminating zero, so
    // the length comes from the pointer it returns.
    char digits[12];
    const std::string_view rowNumber(digits,
                                     std::to_chars(digits, digits + sizeof digits, row).ptr);
    std::string out;
    opener.open(out, cell.col, rowNumber, xf);
    if (cell.kind == Cell::Kind::Error) {
        const QString text = cellErrorText(CellError(cell.error));
        out += " t=\"str\"><f>";
        XlsxMarkup::appendText(out, text, XlsxMarkup::Controls::Raw);
        out += "</f><v>";
        XlsxMarkup::appendText(out, text, XlsxMarkup::Controls::Raw);
        out += "</v></c>";
        return out;
    }
    // The result is fetched here, in the constructor's pass, so that write() has nothing left to
    // calculate.
    const CellValue value = sheet.value(row, cell.col);
    // A formula that results in an error is stored like a text result, with the error's text as
    // its cached value.
    const bool text = value.kind == CellValue::Kind::Text || value.kind == CellValue::Kind::Error;
    out += text ? " t=\"str\"><f>" : "><f>";
    XlsxMarkup::appendText(out, sheet.formulaText(row, cell.col), XlsxMarkup::Controls::Raw);
    out += "</f><v>";
    if (text)
        XlsxMarkup::appendText(
            out, value.kind == CellValue::Kind::Text ? value.text : cellErrorText(value.error),
            XlsxMarkup::Controls::Raw);
    else
        XlsxMarkup::appendNumber(out, value.number);
    out += "</v></c>";
    return out;
}

} // namespace

// Keeps references to the sheet and to the format numbers, so both the sheet and formats must
// outlive this object. The extent is used only during construction.
XlsxSheetData::XlsxSheetData(const Sheet& sheet, XlsxFormats& formats, Extent& extent)
    : m_sheet(sheet), m_xf(formats.xfIndices()),
      m_defaultRowHeight(sheet.book().defaultRowHeight()) {
    const StringTable& strings = sheet.book().strings();
    CellOpener opener;
    for (int r = 1; r <= sheet.rowSlots(); ++r) {
        const SheetRow* row = sheet.row(r);
        if (!row)
            continue;
        const auto row0 = std::uint32_t(r - 1);
        // A hidden row or one with its own height belongs to the used range even without cells.
        // Having no column of its own, it takes the leftmost one known so far, or column 0: a lone
        // hidden row 5 gives rows 4 to 4 and columns 0 to 0.
        if (hasOptions(*row))
            grow(extent, row0, extent.colMin != Extent::NoCol ? extent.colMin : 0);
        for (const Cell& cell : row->cells) {
            grow(extent, row0, std::uint32_t(cell.col - 1));
            // Asked for every cell, blank ones included, because write() only looks numbers up and
            // can no longer assign them.
            const std::int32_t xf = formats.xfIndex(cell.style);
            if (cell.kind == Cell::Kind::Formula || cell.kind == Cell::Kind::Error)
                m_formulaCells.push_back(formulaCell(sheet, r, cell, xf, opener));
            else if (cell.kind == Cell::Kind::Text)
                checkLength(strings.view(cell.text));
        }
    }
}

// Needs the sheet exactly as the constructor saw it: one more formula cell would move the iterator
// past the prepared strings, and a reordered one would receive another cell's markup.
void XlsxSheetData::write(std::string& out) const {
    const StringTable& strings = m_sheet.book().strings();
    auto formula = m_formulaCells.begin();
    RowHeights heights(m_defaultRowHeight / 20.0);
    CellOpener opener;
    bool open = false;
    char digits[12];
    for (int r = 1; r <= m_sheet.rowSlots(); ++r) {
        const SheetRow* row = m_sheet.row(r);
        // Skipped rows do not reach RowHeights either; that changes nothing, since a row without
        // options never alters its state.
        if (!row || (row->cells.empty() && !hasOptions(*row)))
            continue;
        // The opening tag waits for the first row worth writing, so that a sheet without one can
        // end as a single empty element.
        if (!open) {
            out += "<sheetData>";
            open = true;
        }
        const std::string_view rowNumber(digits,
                                         std::to_chars(digits, digits + sizeof digits, r).ptr);
        out += "<row r=\"";
        out += rowNumber;
        out += '"';
        const double height = heights.next(*row);
        if (height != StandardHeight) {
            out += " ht=\"";
            XlsxMarkup::appendNumber(out, height);
            out += '"';
        }
        // A row of height 0 is marked hidden, while its stated height is the default one that
        // RowHeights put in place of 0.
        if (row->hidden || row->height == 0)
            out += " hidden=\"1\"";
        // Tested a second time so that the hidden attribute stands between the two height
        // attributes. XlsxSheetReader::row() accepts a height only together with this mark.
        if (height != StandardHeight)
            out += " customHeight=\"1\"";
        if (row->cells.empty()) {
            out += "/>";
            continue;
        }
        out += '>';
        for (const Cell& cell : row->cells) {
            // A style beyond the end of the table falls back to format 0.
            const std::int32_t xf = cell.style < m_xf.size() ? m_xf[cell.style] : 0;
            switch (cell.kind) {
            case Cell::Kind::Formula:
            case Cell::Kind::Error:
                // The prepared string already contains the cell's opening, so the opener is not
                // used here.
                out += *formula++;
                continue;
            case Cell::Kind::Number:
                opener.open(out, cell.col, rowNumber, xf);
                out += "><v>";
                XlsxMarkup::appendNumber(out, cell.number);
                out += "</v></c>";
                continue;
            case Cell::Kind::Bool:
                opener.open(out, cell.col, rowNumber, xf);
                out += cell.number != 0 ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>";
                continue;
            case Cell::Kind::Text: {
                const QStringView text = strings.view(cell.text);
                opener.open(out, cell.col, rowNumber, xf);
                // The element is still written, since it carries the cell's format; this also
                // keeps front() and back() below from being called on an empty text.
                if (text.isEmpty()) { // a text cell without text is a blank one
                    out += "/>";
                    continue;
                }
                // Leading or trailing white space stays only when the text says so.
                const auto space = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; };
                out += space(text.front()) || space(text.back())
                           ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                           : " t=\"inlineStr\"><is><t>";
                XlsxMarkup::appendText(out, text, XlsxMarkup::Controls::Escaped);
                out += "</t></is></c>";
                continue;
            }
            case Cell::Kind::Empty:
                opener.open(out, cell.col, rowNumber, xf);
                out += "/>";
                continue;
            }
        }
        out += "</row>";
    }
    out += open ? "</sheetData>" : "<sheetData/>";
}
