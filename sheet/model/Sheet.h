// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/CellStyle.h"
#include "sheet/model/CellValue.h"
#include "sheet/model/ColumnInfo.h"
#include "sheet/model/FormulaCell.h"
#include "sheet/model/PrintSettings.h"
#include "sheet/model/Selection.h"
#include "sheet/model/SheetRow.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class Workbook;

/// One sheet of a workbook: sparse cells by row, column and row layout, the view state
/// (current cell, selection, scrolling, frozen panes, display options), protection and
/// print settings. Rows and columns count from 1. Every change is reported to the book's
/// change tracker; a bad row or column raises EF1Error.
class Sheet {
public:
    static constexpr int MaxRow = 65536;
    static constexpr int MaxCol = 256;
    /// Width of a column without a width of its own, 1/256 character.
    static constexpr int DefaultColumnWidth = 9 * 256;
    /// Cell types as CellType reports them.
    enum Type { TypeEmpty = 0, TypeNumber = 1, TypeText = 2, TypeLogical = 3, TypeError = 4 };

    Sheet(Workbook& book, std::uint32_t id, QString name);
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    /// A number that stays with the sheet while sheets are inserted (formulas use it).
    std::uint32_t id() const { return m_id; }
    const QString& name() const { return m_name; }
    /// The sheet's position in the book, 1-based.
    int index() const { return m_index; }
    Workbook& book() const { return m_book; }

    // --- cells -------------------------------------------------------------------------
    /// The row's data, or nullptr when the row holds nothing of its own.
    const SheetRow* row(int row) const;
    /// Rows 1..rowSlots() may have data; beyond it every row is blank.
    int rowSlots() const { return static_cast<int>(m_rows.size()); }
    /// The cell, or nullptr when it has neither a value nor a format.
    const Cell* cell(int row, int col) const;
    /// The value, formulas computed.
    CellValue value(int row, int col) const;
    /// Empty, Number (formula numbers too), Text, Logical, Error.
    int type(int row, int col) const;
    /// The plain text: text as stored, numbers in the General form, formula results.
    QString text(int row, int col) const;
    /// The text as shown, numbers in the cell's number format.
    QString formattedText(int row, int col) const;
    /// The formula without "=", or empty when the cell holds none.
    QString formulaText(int row, int col) const;
    /// The parsed formula, or nullptr.
    const Formula* formula(int row, int col) const;
    const std::vector<FormulaCell>& formulas() const { return m_formulas; }

    void setNumber(int row, int col, double value);
    void setText(int row, int col, const QString& text);
    void setBool(int row, int col, bool value);
    void setError(int row, int col, CellError error);
    /// Parses and stores a formula; a text that is no formula raises EF1Error and leaves
    /// the cell as it was.
    void setFormula(int row, int col, const QString& text);
    void setFormula(int row, int col, Formula formula);
    /// Removes the value; the format stays.
    void clearValue(int row, int col);
    /// Fills a row that holds no cells yet with cells in rising column order, each with its
    /// value (Number, Text with an index from Workbook::internString, Bool, or Empty) and
    /// style: the way for writers of many rows, one change notice per row. A bad row or
    /// column, a row with cells, a formula or error cell or a bad style or text index
    /// raises EF1Error, and the row stays as it was.
    void appendRow(int row, std::span<const Cell> cells);
    /// Takes what a user typed: "=…" a formula, a number in the locale's form a number,
    /// "'…" the rest as text, an empty text clears the value, anything else text.
    void enterInput(int row, int col, const QString& input);

    int lastRow() const;
    int lastCol() const;
    /// The last column of a row holding a value, 0 for none.
    int lastColInRow(int row) const;

    // --- formats -----------------------------------------------------------------------
    std::uint32_t styleIndex(int row, int col) const;
    const CellStyle& style(int row, int col) const;
    void setStyleIndex(int row, int col, std::uint32_t style);
    /// Changes the style of every cell of the range. A range reaching the last row or
    /// column of the sheet (a whole row or column selected) is cut at the used area.
    void formatRange(const CellRange& range, const std::function<void(CellStyle&)>& change);

    // --- columns and rows --------------------------------------------------------------
    int columnWidth(int col) const;
    /// Sets the width (1/256 character, 0..65535); the column is shown again.
    void setColumnWidth(int col, int width);
    bool columnHidden(int col) const;
    void setColumnHidden(int col, bool hidden);
    /// The columns with a layout of their own, index 0 for column 1.
    const std::vector<ColumnInfo>& columns() const { return m_columns; }
    int defaultColumnWidth() const { return m_defaultColumnWidth; }
    void setDefaultColumnWidth(int width);

    /// The height in twips: the row's own, else the book's default row height.
    int rowHeight(int row) const;
    bool rowHasOwnHeight(int row) const;
    /// Gives the row a height of its own (twips, 0..32767).
    void setRowHeight(int row, int twips);
    /// asDefault false: rows row1..row2 get the height of their own. asDefault true: the
    /// height becomes the default of every row without a height of its own, and rows
    /// row1..row2 lose theirs.
    void setRowHeightRange(int row1, int row2, int twips, bool asDefault);
    bool rowHidden(int row) const;
    void setRowHidden(int row, bool hidden);

    // --- view --------------------------------------------------------------------------
    const Selection& selection() const { return m_selection; }
    int currentRow() const { return m_selection.row(); }
    int currentCol() const { return m_selection.col(); }
    /// Moves the current cell; it becomes the whole selection.
    void setCurrentCell(int row, int col);
    void setSelection(const CellRange& range);
    void addSelection(const CellRange& range);
    void assignSelection(std::vector<CellRange> ranges, int row, int col);

    int topRow() const { return m_topRow; }
    int leftCol() const { return m_leftCol; }
    void setTopRow(int row);
    void setLeftCol(int col);
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setFixedRows(int rows);
    void setFixedCols(int cols);
    bool showGridLines() const { return m_showGridLines; }
    void setShowGridLines(bool show);
    bool showRowHeading() const { return m_showRowHeading; }
    void setShowRowHeading(bool show);
    bool showColHeading() const { return m_showColHeading; }
    void setShowColHeading(bool show);

    /// Protection: while on, a user may edit only cells whose style is not locked.
    bool isProtected() const { return m_protected; }
    void setProtected(bool on);
    /// Whether a user may change the cell now.
    bool canEdit(int row, int col) const;
    /// A hidden sheet has no tab; it is kept, and saved hidden.
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);

    // --- printing ----------------------------------------------------------------------
    const PrintSettings& print() const { return m_print; }
    void setPrint(const PrintSettings& settings);

    /// Raises EF1Error unless 1 <= row <= MaxRow and 1 <= col <= MaxCol.
    static void checkCell(int row, int col);
    static void checkRow(int row);
    static void checkCol(int col);

private:
    friend class FormulaEvaluator;
    friend class Workbook;

    SheetRow& rowForWrite(int row);
    Cell& cellForWrite(int row, int col);
    void releaseFormula(Cell& cell);
    void storeFormula(int row, int col, Formula formula);
    void valuesChanged(int row, int col);
    void formatsChanged(const CellRange& range);
    void changed(std::uint32_t what);
    ColumnInfo& columnForWrite(int col);

    Workbook& m_book;
    std::uint32_t m_id;
    int m_index = 1; ///< position in the book, kept by the book
    QString m_name;
    std::vector<SheetRow> m_rows;
    std::vector<ColumnInfo> m_columns;
    std::vector<FormulaCell> m_formulas;
    std::vector<std::uint32_t> m_freeFormulas;
    int m_defaultColumnWidth = DefaultColumnWidth;
    mutable int m_lastRow = -1; ///< cached; -1 = to be computed
    mutable int m_lastCol = -1;
    Selection m_selection;
    int m_topRow = 1;
    int m_leftCol = 1;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    bool m_showGridLines = true;
    bool m_showRowHeading = true;
    bool m_showColHeading = true;
    bool m_protected = false;
    bool m_hidden = false;
    PrintSettings m_print;
};
