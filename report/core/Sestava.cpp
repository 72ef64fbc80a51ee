// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/core/Sestava.h"

#include "report/core/Jednotky.h"

#include "sheet/TF1Book.h"

#include <algorithm>
#include <cmath>

namespace {

/// The alignment the sheet takes for a Zarovnani code.
int horizontalAlignment(int zarovnani) {
    // A code other than Vpravo and Vlevo, even an unknown number, ends up centred.
    switch (zarovnani) {
    case Sestava::Vpravo:
        return CellStyle::Right;
    case Sestava::Vlevo:
        return CellStyle::Left;
    default:
        return CellStyle::Center;
    }
}

/// A width in characters as the sheet's 16-bit signed width (1/256 character) holds it:
/// 128 characters and more become the widest width.
int sheetWidth(int characters) {
    // 10 characters give 2560. 128 would give 32768, one more than 16 signed bits hold, so it
    // becomes 32767; zero and negative counts give width 0.
    return characters <= 0 ? 0 : characters >= 128 ? 32767 : characters * 256;
}

// Used for the margins copied between sheets: 0.39370079 becomes 0.3937.
double roundTo4(double value) {
    return std::round(value * 10000) / 10000;
}

// Used for cell texts and for print headers and footers, so that the sheet gets a single space in
// place of an empty string.
QString spaceWhenEmpty(const QString& text) {
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

Sestava::Sestava(TF1Book& book) : m_book(book) {
    // Kept in twips, as the sheet gives it. NastavZakladniVyskuNaRadku later compares row heights
    // with this value to tell whether a row has a height of its own.
    m_stav.VyskaRadkuDefault = m_book.RowHeight(m_book.MaxRow());
}

// Selects the cell and also makes it current, because the alignment, border and format calls take
// no coordinates. The cell stays current when the writers return.
void Sestava::PripravBunku(int row, int col, int zarovnani) {
    m_book.SetSelection(row, col, row, col);
    m_book.SetRow(row);
    m_book.SetCol(col);
    m_book.SetCellAlignment(horizontalAlignment(zarovnani), false, CellStyle::Bottom, 0);
}

// Takes no position, so the caller must have set the current row and column first.
void Sestava::PodtrhniAktualniBunku() {
    m_book.SetCellBorder(-1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0);
}

void Sestava::VlozText(int row, int col, int zarovnani, const QString& text, bool podtrzeni) {
    EditBatch batch(m_book.workbook());
    PripravBunku(row, col, zarovnani);
    if (podtrzeni) {
        m_book.SetCol(col);
        m_book.SetRow(row);
        m_book.SetText(spaceWhenEmpty(text));
        PodtrhniAktualniBunku();
    } else {
        m_book.SetCellText(row, col, spaceWhenEmpty(text));
    }
}

void Sestava::VlozCislo(int row, int col, int zarovnani, Amount castka, bool podtrzeni) {
    EditBatch batch(m_book.workbook());
    PripravBunku(row, col, zarovnani);
    m_book.SetRow(row);
    m_book.SetCol(col);
    m_book.SetCellNumber(row, col, castka.toDouble());
    // The format call names no cell; it relies on the row and column set above.
    m_book.ApplyAmountFormat();
    if (podtrzeni)
        PodtrhniAktualniBunku();
}

void Sestava::PodtrhniBunky(int row, int firstCol, int lastCol) {
    EditBatch batch(m_book.workbook());
    m_book.SetRow(row);
    // With lastCol below firstCol the loop does not run, but the current row has already moved to
    // the given row. Otherwise lastCol is left as the current column.
    for (int col = firstCol; col <= lastCol; ++col) {
        m_book.SetCol(col);
        PodtrhniAktualniBunku();
    }
}

void Sestava::VlozSoucet(int firstCol, int lastCol, int firstRow, int lastRow, int targetRow,
                         int targetCol) {
    // Checked before anything is touched, so a zero or negative argument leaves both the sheet and
    // the current cell as they were.
    if (firstCol <= 0 || lastCol <= 0 || firstRow <= 0 || lastRow <= 0 || targetRow <= 0 ||
        targetCol <= 0)
        return;
    EditBatch batch(m_book.workbook());
    if (lastRow < firstRow || lastCol < firstCol) {
        // No rows to add (a report without records): the range would run backwards over
        // the total itself and make it refer to itself, so the total is a plain 0.
        m_book.SetCellNumber(targetRow, targetCol, 0);
    } else {
        // Rows 3 to 5 of column 4 give a SUM from the cell at row 3 to the cell at row 5. Being a
        // formula, the total follows later changes of those cells.
        m_book.SetCellFormula(targetRow, targetCol,
                              QStringLiteral("SUM(") +
                                  m_book.CellRefText(firstRow, firstCol, false) + u':' +
                                  m_book.CellRefText(lastRow, lastCol, false) + u')');
    }
    // The value was written by coordinates, but the format goes to the current cell, so the target
    // is made current for both branches.
    m_book.SetRow(targetRow);
    m_book.SetCol(targetCol);
    m_book.ApplyAmountFormat();
}

void Sestava::NastavSirkySloupcu(const std::vector<int>& widths) {
    EditBatch batch(m_book.workbook());
    // Widths beyond the last column the sheet can have are dropped, both from the sheet and from
    // the remembered list, so ObnovSirky does not address a column that does not exist.
    const size_t count = std::min(widths.size(), static_cast<size_t>(m_book.MaxCol()));
    for (size_t i = 0; i < count; ++i)
        m_book.SetColumnWidth(static_cast<int>(i) + 1, sheetWidth(widths[i]));
    m_stav.ZakladniSirky.assign(widths.begin(), widths.begin() + static_cast<long>(count));
}

void Sestava::ZapamatujSirky() {
    // The loop index is one less than the column number: LastCol 4 remembers columns 1 to 5, one
    // past the used ones. The limit MaxCol - 1 keeps i + 1 within the sheet.
    const int last = std::min(m_book.LastCol(), m_book.MaxCol() - 1);
    m_stav.ZakladniSirky.clear();
    for (int i = 0; i <= last; ++i)
        m_stav.ZakladniSirky.push_back(
            Jednotky::ZaokrouhliNaSude(m_book.ColumnWidth(i + 1) / 256.0));
}

void Sestava::ObnovSirky() {
    EditBatch batch(m_book.workbook());
    // PosledniSirka is -1 when nothing is remembered, so the loop then leaves the columns alone.
    // The widths go to whichever sheet is active.
    for (int i = 0; i <= m_stav.PosledniSirka(); ++i)
        m_book.SetColumnWidth(i + 1, sheetWidth(m_stav.ZakladniSirky[static_cast<size_t>(i)]));
}

void Sestava::NastavVyskuRadku(int mm) {
    m_book.SetRowHeight(m_book.Row(), Jednotky::MilimetryNaTwipy(mm));
}

void Sestava::NastavZakladniVyskuRadku(int mm) {
    // Works through the last possible row, the same one the constructor reads the base height
    // from.
    NastavZakladniVyskuNaRadku(m_book.MaxRow(), mm);
}

bool Sestava::NastavZakladniVyskuNaRadku(int row, int mm) {
    EditBatch batch(m_book.workbook());
    // Must be read before the range call below, which changes the height of this row.
    const int old = m_book.RowHeight(row);
    // A row counts as having its own height only when it differs from the remembered base. With
    // base 255, a row at 400 is put back to 400 and the result is false; a row at 255 takes the
    // new height and the result is true.
    const bool own = old != m_stav.VyskaRadkuDefault;
    const int height = Jednotky::MilimetryNaTwipy(mm);
    m_book.SetRowHeightRange(row, row, height, true);
    if (own)
        m_book.SetRowHeight(row, old);
    // Updated only after the comparison above, which needs the previous base.
    m_stav.VyskaRadkuDefault = height;
    return !own;
}

int Sestava::PridejList(bool kopirovatNastaveni) {
    EditBatch batch(m_book.workbook());
    m_book.SetShowTabs(1);
    // The new sheet goes behind the last one, so after this call NumSheets is its number.
    m_book.InsertSheets(m_book.NumSheets() + 1, 1);
    if (kopirovatNastaveni) {
        // The active sheet is the source. It is active again when the copy returns, so the
        // callback runs with the source sheet active and before the sheets are renamed.
        KopirujNastaveniTisku(m_book.Sheet(), m_book.NumSheets());
        if (m_poPridaniListu)
            m_poPridaniListu();
    }
    PojmenujListy();
    return m_book.NumSheets();
}

void Sestava::KopirujNastaveniTisku(int zdroj, int cil) {
    // The print properties belong to the active sheet, so all of them are read into locals before
    // SetSheet switches to the target. A property added here needs its setter in the second half.
    const QString header = m_book.PrintHeader();
    const QString footer = m_book.PrintFooter();
    const double top = roundTo4(m_book.PrintTopMargin());
    const double left = roundTo4(m_book.PrintLeftMargin());
    const double bottom = roundTo4(m_book.PrintBottomMargin());
    const double right = roundTo4(m_book.PrintRightMargin());
    const bool leftToRight = m_book.PrintLeftToRight();
    const bool hCenter = m_book.PrintHCenter();
    const bool vCenter = m_book.PrintVCenter();
    const bool gridLines = m_book.PrintGridLines();
    const bool noColor = m_book.PrintNoColor();
    const bool rowHeading = m_book.PrintRowHeading();
    const bool colHeading = m_book.PrintColHeading();
    int scale = 100, wide = 1, tall = 1;
    bool fit = false;
    m_book.GetPrintScale(scale, fit, wide, tall);

    m_book.SetSheet(cil);
    m_book.SetPrintHeader(spaceWhenEmpty(header));
    m_book.SetPrintFooter(spaceWhenEmpty(footer));
    m_book.SetPrintTopMargin(top);
    m_book.SetPrintLeftMargin(left);
    m_book.SetPrintBottomMargin(bottom);
    m_book.SetPrintRightMargin(right);
    m_book.SetPrintLeftToRight(leftToRight);
    m_book.SetPrintHCenter(hCenter);
    m_book.SetPrintVCenter(vCenter);
    m_book.SetPrintGridLines(gridLines);
    m_book.SetPrintNoColor(noColor);
    m_book.SetPrintRowHeading(rowHeading);
    m_book.SetPrintColHeading(colHeading);
    m_book.SetPrintScale(scale, fit, wide, tall);
    // Must run while the target is still active. It writes the remembered widths, which need not
    // equal the present widths of the source sheet.
    ObnovSirky();
    m_book.SetSheet(zdroj);
}

// With sheets named List2, List1, the first pass renames sheet 2 to ~1 and sheet 1 to List1; the
// second pass then turns ~1 into List2.
void Sestava::PojmenujListy() {
    for (int n = 1; n <= m_book.NumSheets(); ++n) {
        const QString name = QStringLiteral("List%1").arg(n);
        // A later sheet holding the name gives it up first, so renaming never collides.
        const int holder = m_book.workbook().findSheet(name);
        // Sheets before n already have their final names, so only a later sheet can be in the way.
        if (holder > n) {
            // Looks for the first unused temporary name; findSheet gives 0 for a name no sheet
            // has.
            int free = 1;
            while (m_book.workbook().findSheet(QStringLiteral("~%1").arg(free)) != 0)
                ++free;
            m_book.SetSheetName(holder, QStringLiteral("~%1").arg(free));
        }
        m_book.SetSheetName(n, name);
    }
}

void Sestava::VyberList(int sheet) {
    // Asking for sheet 7 of a book with three selects sheet 3.
    m_book.SetSheet(std::min(sheet, m_book.NumSheets()));
}
