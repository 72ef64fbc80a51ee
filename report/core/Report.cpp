// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/core/Report.h"

#include "report/core/PrintOptions.h"
#include "report/core/Units.h"

#include "sheet/TF1Book.h"

#include <algorithm>
#include <cmath>

namespace {

/// The alignment the sheet takes for a Zarovnani code.
int horizontalAlignment(int alignment) {
    // Codes other than Right and Left, unknown ones included, are centred.
    switch (alignment) {
    case Report::Right:
        return CellStyle::Right;
    case Report::Left:
        return CellStyle::Left;
    default:
        return CellStyle::Center;
    }
}

/// A width in characters as the sheet's 16-bit signed width (1/256 character) holds it:
/// 128 characters and more become the widest width.
int sheetWidth(int characters) {
    // 10 characters give 2560 and 127 give 32512, but 128 * 256 = 32768 is one more than a signed
    // 16-bit width can hold, hence the cap at 32767. Zero and negative widths become 0.
    return characters <= 0 ? 0 : characters >= 128 ? 32767 : characters * 256;
}

double roundTo4(double value) {
    return std::round(value * 10000) / 10000;
}

QString spaceWhenEmpty(const QString& text) {
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

Report::Report(TF1Book& book) : m_book(book) {
    // The height of the book's last row is taken as the default; NastavZakladniVyskuNaRadku later
    // compares rows with it to tell which have a height of their own.
    m_state.VyskaRadkuDefault = m_book.RowHeight(m_book.MaxRow());
}

// Moves both the selection and the current cell to the target, because the alignment call and the
// formatting calls that follow take no cell address. The caller's previous selection is not
// restored.
void Report::prepareCell(int row, int col, int alignment) {
    m_book.SetSelection(row, col, row, col);
    m_book.SetRow(row);
    m_book.SetCol(col);
    m_book.SetCellAlignment(horizontalAlignment(alignment), false, CellStyle::Bottom, 0);
}

void Report::underlineCurrentCell() {
    // Acts on the book's current position, so callers must set row and column first.
    m_book.SetCellBorder(-1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0);
}

void Report::VlozText(int row, int col, int alignment, const QString& text, bool underline) {
    const EditBatch batch = m_book.editBatch();
    prepareCell(row, col, alignment);
    if (underline) {
        m_book.SetCol(col);
        m_book.SetRow(row);
        // Empty text is stored as a single space, here and in the branch without underline.
        m_book.SetText(spaceWhenEmpty(text));
        underlineCurrentCell();
    } else {
        m_book.SetCellText(row, col, spaceWhenEmpty(text));
    }
}

void Report::VlozCislo(int row, int col, int alignment, Amount amount, bool underline) {
    const EditBatch batch = m_book.editBatch();
    prepareCell(row, col, alignment);
    m_book.SetRow(row);
    m_book.SetCol(col);
    m_book.SetCellNumber(row, col, amount.toDouble());
    // Takes no address: it formats the cell made current by SetRow and SetCol above.
    m_book.ApplyAmountFormat();
    if (underline)
        underlineCurrentCell();
}

void Report::PodtrhniBunky(int row, int firstCol, int lastCol) {
    const EditBatch batch = m_book.editBatch();
    m_book.SetRow(row);
    // Both ends are included; a last column before the first underlines nothing. Afterwards the
    // current cell stays at the last column visited.
    for (int col = firstCol; col <= lastCol; ++col) {
        m_book.SetCol(col);
        underlineCurrentCell();
    }
}

void Report::VlozSoucet(int firstCol, int lastCol, int firstRow, int lastRow, int targetRow,
                        int targetCol) {
    // Rows and columns count from 1, so a zero or negative position means there is nothing to
    // total and the sheet is left untouched.
    if (firstCol <= 0 || lastCol <= 0 || firstRow <= 0 || lastRow <= 0 || targetRow <= 0 ||
        targetCol <= 0)
        return;
    // A range given backwards is the same range.
    if (lastRow < firstRow)
        std::swap(firstRow, lastRow);
    if (lastCol < firstCol)
        std::swap(firstCol, lastCol);
    const EditBatch batch = m_book.editBatch();
    // Must be tested after the swaps: rows 6 to 5 have become 5 to 6 by now, and only in that
    // order is target row 6 found inside the range.
    const bool countsItself = targetRow >= firstRow && targetRow <= lastRow &&
                              targetCol >= firstCol && targetCol <= lastCol;
    if (countsItself) {
        // A total inside its own range (rows 6 to 5 into row 6: a report without records)
        // would refer to itself; there is nothing to add, so it is a plain 0.
        m_book.SetCellNumber(targetRow, targetCol, 0);
    } else {
        m_book.SetCellFormula(targetRow, targetCol,
                              QStringLiteral("SUM(") +
                                  m_book.CellRefText(firstRow, firstCol, false) + u':' +
                                  m_book.CellRefText(lastRow, lastCol, false) + u')');
    }
    // The format goes to the current cell, which the writes above address only by argument, so the
    // target is made current first.
    m_book.SetRow(targetRow);
    m_book.SetCol(targetCol);
    m_book.ApplyAmountFormat();
}

void Report::NastavSirkySloupcu(const std::vector<int>& widths) {
    const EditBatch batch = m_book.editBatch();
    // Widths beyond the book's last column are dropped, from the sheet and from the remembered
    // list alike.
    const size_t count = std::min(widths.size(), static_cast<size_t>(m_book.MaxCol()));
    for (size_t i = 0; i < count; ++i)
        m_book.SetColumnWidth(static_cast<int>(i) + 1, sheetWidth(widths[i]));
    // Remembered in characters as given, without the cap of sheetWidth; restoreWidths applies that
    // again. Entry 0 belongs to column 1.
    m_state.ZakladniSirky.assign(widths.begin(), widths.begin() + static_cast<long>(count));
}

void Report::ZapamatujSirky() {
    // The index is one less than the column, so with LastCol() at 5 columns 1 to 6 are remembered;
    // the limit MaxCol() - 1 keeps i + 1 within the book.
    const int last = std::min(m_book.LastCol(), m_book.MaxCol() - 1);
    m_state.ZakladniSirky.clear();
    // Sheet units go back to whole characters, 2560 giving 10; a fraction of a character is lost
    // when the widths are restored.
    for (int i = 0; i <= last; ++i)
        m_state.ZakladniSirky.push_back(Units::roundHalfEven(m_book.ColumnWidth(i + 1) / 256.0));
}

void Report::restoreWidths() {
    const EditBatch batch = m_book.editBatch();
    // Applies to whichever sheet is active, which is why copyPageSetup calls it after switching to
    // the target. Columns past the remembered ones keep their width.
    for (int i = 0; i <= m_state.lastWidthIndex(); ++i)
        m_book.SetColumnWidth(i + 1, sheetWidth(m_state.ZakladniSirky[static_cast<size_t>(i)]));
}

void Report::NastavVyskuRadku(int mm) {
    // Changes just the book's current row; the remembered default height stays as it is.
    m_book.SetRowHeight(m_book.Row(), Units::mmToRowTwips(mm));
}

void Report::NastavZakladniVyskuRadku(int mm) {
    NastavZakladniVyskuNaRadku(m_book.MaxRow(), mm);
}

bool Report::NastavZakladniVyskuNaRadku(int row, int mm) {
    const EditBatch batch = m_book.editBatch();
    // The old height must be read before the range call overwrites it. A row that differs from the
    // remembered default counts as having its own height: with a default of 300 twips, a row of
    // 400 gets its 400 back and the result is false, while a row of 300 takes the new height and
    // the result is true.
    const int old = m_book.RowHeight(row);
    const bool own = old != m_state.VyskaRadkuDefault;
    const int height = Units::mmToRowTwips(mm);
    m_book.SetRowHeightRange(row, row, height, true);
    if (own)
        m_book.SetRowHeight(row, old);
    // Updated last, since the test above needs the previous default; the next call compares
    // against this new one.
    m_state.VyskaRadkuDefault = height;
    return !own;
}

int Report::PridejList(bool copySetup) {
    const EditBatch batch = m_book.editBatch();
    m_book.SetShowTabs(1);
    // The new sheet goes behind the last one, so its number equals the new sheet count, which is
    // used as the copy target and returned.
    m_book.InsertSheets(m_book.NumSheets() + 1, 1);
    if (copySetup) {
        copyPageSetup(m_book.Sheet(), m_book.NumSheets());
        // The callback runs only when the set-up is copied, and before the sheets are renamed.
        if (m_afterSheetAdded)
            m_afterSheetAdded();
    }
    nameSheets();
    return m_book.NumSheets();
}

void Report::copyPageSetup(int source, int target) {
    // Everything is read from the active sheet, so source must be active on entry; the argument
    // itself serves only for returning there. All reads have to come before SetSheet(target),
    // after which the same getters would answer for the new sheet.
    const QString header = m_book.PrintHeader();
    const QString footer = m_book.PrintFooter();
    const double top = roundTo4(m_book.PrintTopMargin());
    const double left = roundTo4(m_book.PrintLeftMargin());
    const double bottom = roundTo4(m_book.PrintBottomMargin());
    const double right = roundTo4(m_book.PrintRightMargin());
    const PrintOptions options = PrintOptions::of(m_book);
    int scale = 100, wide = 1, tall = 1;
    bool fit = false;
    m_book.GetPrintScale(scale, fit, wide, tall);

    m_book.SetSheet(target);
    m_book.SetPrintHeader(spaceWhenEmpty(header));
    m_book.SetPrintFooter(spaceWhenEmpty(footer));
    m_book.SetPrintTopMargin(top);
    m_book.SetPrintLeftMargin(left);
    m_book.SetPrintBottomMargin(bottom);
    m_book.SetPrintRightMargin(right);
    options.applyTo(m_book);
    m_book.SetPrintScale(scale, fit, wide, tall);
    // Has to run while the target is still active, or the widths would go to the source sheet.
    restoreWidths();
    m_book.SetSheet(source);
}

void Report::nameSheets() {
    for (int n = 1; n <= m_book.NumSheets(); ++n) {
        const QString name = QStringLiteral("List%1").arg(n);
        // A later sheet holding the name gives it up first, so renaming never collides.
        const int holder = m_book.findSheet(name);
        // Earlier sheets already have their final names, so a holder other than n can only come
        // later. With sheets named List2 and List1, the second becomes ~1, the first becomes
        // List1, and the next pass names the second List2.
        if (holder > n) {
            int free = 1;
            // Looks for a temporary name that no sheet uses yet; findSheet gives 0 for an unknown
            // name.
            while (m_book.findSheet(QStringLiteral("~%1").arg(free)) != 0)
                ++free;
            m_book.SetSheetName(holder, QStringLiteral("~%1").arg(free));
        }
        m_book.SetSheetName(n, name);
    }
}

void Report::VyberList(int sheet) {
    // A number past the end selects the last sheet.
    m_book.SetSheet(std::min(sheet, m_book.NumSheets()));
}
