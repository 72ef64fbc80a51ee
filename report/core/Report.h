// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/core/ReportState.h"

#include "support/Amount.h"

#include <QString>

#include <functional>
#include <vector>

class TF1Book;

/// A report being built and viewed: the state the viewer keeps about it and the small
/// vocabulary in which a report is written into its sheet (texts, amounts, rules, totals,
/// widths, row heights, sheets). Every operation goes through the TF1Book on the active
/// sheet, shows nothing and lets the sheet's errors through. Rows, columns and sheets
/// count from 1; widths are whole characters, heights millimetres, amounts fixed-point.
/// The viewer window owns it; reports can be built without any window.
class Report {
public:
    /// Alignment codes of the cell writers.
    enum Zarovnani { Right = 1, Left = 2, Centre = 3 };

    /// Takes the book it writes into (not owned) and reads its base row height.
    explicit Report(TF1Book& book);

    TF1Book& book() const { return m_book; }

    /// The report's state (name, base row height, remembered widths, text printing...).
    ReportState& state() { return m_state; }
    const ReportState& state() const { return m_state; }

    /// Called after PridejList copied the page setup (the viewer refreshes its template).
    void setAfterSheetAdded(std::function<void()> callback) {
        m_afterSheetAdded = std::move(callback);
    }

    // --- builder operations ------------------------------------------------------------
    /// A text cell, selected and made current; an empty text is written as one space.
    /// With underline a thin rule under the cell.
    void VlozText(int row, int col, int alignment, const QString& text, bool underline);
    /// An amount cell (count ÷ 10000) in the amount format.
    void VlozCislo(int row, int col, int alignment, Amount amount, bool underline);
    /// A rule under the cells of a row from firstCol to lastCol (none when last < first).
    void PodtrhniBunky(int row, int firstCol, int lastCol);
    /// SUM of firstRow..lastRow over the columns into the target cell in the amount
    /// format; nothing unless all six are positive. A range given backwards is taken the
    /// right way round; a range holding the target cell itself (rows 6 to 5 into row 6, as
    /// in a report without records) gives the total 0.
    void VlozSoucet(int firstCol, int lastCol, int firstRow, int lastRow, int targetRow,
                    int targetCol);
    /// Column i + 1 gets widths[i] characters; the widths are remembered.
    void NastavSirkySloupcu(const std::vector<int>& widths);
    /// Remembers the widths of columns 1 to LastCol + 1 in whole characters.
    void ZapamatujSirky();
    /// Writes the remembered widths back to columns 1 to lastWidthIndex() + 1.
    void restoreWidths();
    /// The current row gets the height in millimetres.
    void NastavVyskuRadku(int mm);
    /// The base row height of the sheet, in millimetres.
    void NastavZakladniVyskuRadku(int mm);
    /// Makes mm the base row height; a row with a height of its own keeps it. True when
    /// the row followed the base height.
    bool NastavZakladniVyskuNaRadku(int row, int mm);
    /// Appends a sheet (optionally with the page setup and remembered widths of the active
    /// one), names all sheets List1, List2, …; the active sheet stays. Returns NumSheets.
    int PridejList(bool copySetup);
    /// Makes the sheet active, at most the last one.
    void VyberList(int sheet);

private:
    void underlineCurrentCell();
    void prepareCell(int row, int col, int alignment);
    void copyPageSetup(int source, int target);
    void nameSheets();

    TF1Book& m_book;
    ReportState m_state;
    std::function<void()> m_afterSheetAdded;
};
