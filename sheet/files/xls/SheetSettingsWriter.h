// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class BiffStream;
class Sheet;
class Workbook;

/// The records of a sheet that are not cells: calculation settings, the print settings
/// (headers, margins, centring, page setup, grid lines, headings, fit to pages), the
/// protection, and after the cells the window with its frozen panes, zoom and selection.
class SheetSettingsWriter {
public:
    SheetSettingsWriter(const Workbook& book, const Sheet& sheet) : m_book(book), m_sheet(sheet) {}

    /// The records between BOF and the column widths.
    void writeBeforeCells(BiffStream& out) const;
    /// The records between the cells and EOF; the active sheet is shown selected.
    void writeAfterCells(BiffStream& out, bool active) const;

private:
    void writeCalculation(BiffStream& out) const;
    void writePrint(BiffStream& out) const;
    void writePane(BiffStream& out) const;
    void writeSelection(BiffStream& out) const;

    const Workbook& m_book;
    const Sheet& m_sheet;
};
