// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/files/text/TextPrintSettings.h"
#include "sheet/model/Changes.h"
#include "sheet/model/EditBatch.h"
#include "sheet/model/Workbook.h"

#include <QObject>
#include <QString>

#include <memory>
#include <span>

/// The spreadsheet as the report code sees it: the one door to a workbook. Rows,
/// columns and sheets count from 1; calls act on the active sheet (Sheet) and, unless
/// given a row and column, on the current cell (Row, Col) or the selection. Units:
/// column widths 1/256 character, row heights twips, font sizes read in 1/20 point and
/// set in points, margins inches, colours Windows colour values (0x00BBGGRR).
/// Failures raise EF1Error with the message to show; a cancelled dialog raises
/// EF1Canceled ("Operation canceled").
class TF1Book : public QObject {
    Q_OBJECT
public:
    explicit TF1Book(QObject* parent = nullptr);
    ~TF1Book() override;

    /// The book itself, for the view, the painter and the file formats.
    Workbook& workbook() { return *m_book; }
    const Workbook& workbook() const { return *m_book; }
    /// Replaces the whole book (loading a file); the views are told.
    void replaceWorkbook(std::unique_ptr<Workbook> book);
    /// The active sheet of the book.
    ::Sheet& activeSheet() { return m_book->activeSheet(); }
    const ::Sheet& activeSheet() const { return m_book->activeSheet(); }
    /// Groups the edits made while the returned batch lives into one change notice, so
    /// that writing many cells repaints the view once:
    ///     { const EditBatch batch = book.editBatch(); ...write cells... }
    [[nodiscard]] EditBatch editBatch() { return EditBatch(*m_book); }
    /// The indices of texts in the book's strings (indices[i] for texts[i]), for cells
    /// written a row at a time (activeSheet().appendRow).
    void internTexts(std::span<const QStringView> texts, std::span<std::uint32_t> indices) {
        m_book->internStrings(texts, indices);
    }

    // --- properties --------------------------------------------------------------------
    int Row() const;
    void SetRow(int row);
    int Col() const;
    void SetCol(int col);
    int TopRow() const;
    void SetTopRow(int row);
    int LeftCol() const;
    void SetLeftCol(int col);
    int MaxRow() const;
    int MaxCol() const;
    /// The last row / column holding a value on the active sheet, 0 when it is empty.
    int LastRow() const;
    int LastCol() const;
    int FixedRows() const;
    void SetFixedRows(int rows);
    int FixedCols() const;
    void SetFixedCols(int cols);
    /// The active sheet, 1-based.
    int Sheet() const;
    void SetSheet(int sheet);
    int NumSheets() const;
    /// 0 tabs hidden, 1 shown.
    int ShowTabs() const;
    void SetShowTabs(int tabs);
    int SelectionCount() const;
    /// Zoom in percent (10..400), the screen only.
    int ViewScale() const;
    void SetViewScale(int percent);
    /// Protection of the active sheet.
    bool EnableProtection() const;
    void SetEnableProtection(bool on);
    bool ShowGridLines() const;
    void SetShowGridLines(bool show);
    bool ShowRowHeading() const;
    void SetShowRowHeading(bool show);
    bool ShowColHeading() const;
    void SetShowColHeading(bool show);
    /// The plain text of the current cell; writing stores it as text.
    QString Text() const;
    void SetText(const QString& text);

    QString PrintHeader() const;
    void SetPrintHeader(const QString& text);
    QString PrintFooter() const;
    void SetPrintFooter(const QString& text);
    double PrintTopMargin() const;
    void SetPrintTopMargin(double inches);
    double PrintLeftMargin() const;
    void SetPrintLeftMargin(double inches);
    double PrintBottomMargin() const;
    void SetPrintBottomMargin(double inches);
    double PrintRightMargin() const;
    void SetPrintRightMargin(double inches);
    bool PrintGridLines() const;
    void SetPrintGridLines(bool on);
    bool PrintRowHeading() const;
    void SetPrintRowHeading(bool on);
    bool PrintColHeading() const;
    void SetPrintColHeading(bool on);
    bool PrintHCenter() const;
    void SetPrintHCenter(bool on);
    bool PrintVCenter() const;
    void SetPrintVCenter(bool on);
    bool PrintLeftToRight() const;
    void SetPrintLeftToRight(bool on);
    bool PrintNoColor() const;
    void SetPrintNoColor(bool on);
    /// The paper turned sideways.
    bool PrintLandscape() const;
    void SetPrintLandscape(bool on);

    // --- cells -------------------------------------------------------------------------
    QString CellText(int row, int col) const;
    void SetCellText(int row, int col, const QString& text);
    /// The number of a number cell (or a formula's number); 0 for anything else.
    double CellNumber(int row, int col) const;
    void SetCellNumber(int row, int col, double value);
    /// The formula without "=", empty when the cell holds none. Writing parses it
    /// ("SUM(C6:C9)", "=A1*2"); a formula that cannot be read raises EF1Error.
    QString CellFormula(int row, int col) const;
    void SetCellFormula(int row, int col, const QString& formula);
    /// "C6"; with absolute "$C$6".
    QString CellRefText(int row, int col, bool absolute) const;
    /// The text as shown (the amount format gives "1 234,50" under Czech settings).
    QString CellFormattedText(int row, int col) const;
    /// 0 empty, 1 number (formula numbers too), 2 text, 3 logical, 4 error.
    int CellType(int row, int col) const;
    int LastColInRow(int row) const;

    // --- rows and columns --------------------------------------------------------------
    int ColumnWidth(int col) const;
    /// 1/256 character; the column is shown again.
    void SetColumnWidth(int col, int width);
    /// Twips.
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);
    bool ColumnHidden(int col) const;
    void SetColumnHidden(int col, bool hidden);
    bool RowHidden(int row) const;
    void SetRowHidden(int row, bool hidden);
    /// asDefault false: the rows get the height of their own. asDefault true: the height
    /// becomes that of every row without a height of its own, and these rows lose theirs.
    void SetRowHeightRange(int row1, int row2, int twips, bool asDefault);

    // --- sheets ------------------------------------------------------------------------
    /// Inserts count empty sheets before position; the active sheet stays.
    void InsertSheets(int position, int count);
    QString SheetName(int sheet) const;
    void SetSheetName(int sheet, const QString& name);
    /// The sheet of that name (case-blind), 0 when there is none.
    int findSheet(const QString& name) const;

    // --- selection ---------------------------------------------------------------------
    /// One rectangle (corners in any order); the current cell moves to its top left.
    void SetSelection(int row1, int col1, int row2, int col2);
    /// Rectangle index (from 0) of SelectionCount.
    void GetSelectionRange(int index, int& row1, int& col1, int& row2, int& col2) const;

    // --- format (the selection) --------------------------------------------------------
    /// Horizontal 1 general, 2 left, 3 centred, 4 right, 5 fill, 6 justify, 7 centred
    /// across; vertical 1 top, 2 centre, 3 bottom; orientation as stored.
    void SetCellAlignment(int horizontal, bool wordWrap, int vertical, int orientation);
    /// The alignment of the current cell.
    void GetCellAlignment(int& horizontal, bool& wordWrap, int& vertical, int& orientation) const;
    /// Line styles: -1 unchanged, 0 none, 1 thin, 2 medium, 3 dashed, 4 dotted, 5 thick,
    /// 6 double, 7 hair. outline draws round the selection, left/right/top/bottom on every
    /// cell of it. shade is kept by no format and ignored.
    void SetCellBorder(int outline, int left, int right, int top, int bottom, int shade,
                       unsigned outlineColor, unsigned leftColor, unsigned rightColor,
                       unsigned topColor, unsigned bottomColor);
    /// Fill pattern 0..18 (0 none, 18 the sparse grey of marks) in Windows colours.
    void SetCellPattern(int pattern, unsigned foreColor, unsigned backColor);
    /// The amount format (grouping, two decimals).
    void ApplyAmountFormat();
    void GetDefaultFont(QString& name, int& twentieths) const;
    void SetDefaultFont(const QString& name, int points);
    /// The font dialog for the default font / for the font of the selection.
    void ChooseDefaultFont();
    void ChooseSelectionFont();
    void SetSelectionLocked(bool locked, bool hidden);

    // --- printing ----------------------------------------------------------------------
    void GetPrintScale(int& scale, bool& fitToPages, int& pagesWide, int& pagesTall) const;
    void SetPrintScale(int scale, bool fitToPages, int pagesWide, int pagesTall);
    /// The selection's bounds become the active sheet's print area.
    void SetPrintAreaToSelection();
    /// Prints the print area of the active sheet when it has one, else every sheet in
    /// order, all with the active sheet's page set-up. showDialog: the print dialog first
    /// (its cancel raises EF1Canceled).
    void PrintSheet(bool showDialog);
    /// The pages PrintSheet prints, on the paper prints go on now.
    int PageCount() const;
    /// Where a page of that print (1..PageCount()) starts: its sheet, first row and first
    /// column. A page outside raises EF1Error.
    void GetPageStart(int page, int& sheet, int& row, int& col) const;

    // --- files -------------------------------------------------------------------------
    /// Asks for a file to open; the name chosen.
    void OpenFileDialog(const QString& title, QObject* owner, QString& name);
    /// Asks where to save; name in and out, and the F1FileType: that of the name's extension
    /// when it names a known type, else that of the chosen filter (whose extension is added
    /// to a name without one).
    void SaveFileDialog(const QString& title, QString& name, int& type);
    /// Replaces the book with the file; type receives its F1FileType.
    void LoadFile(const QString& name, int& type);
    /// Writes the whole book as an F1FileType.
    void SaveFile(const QString& name, int type);
    /// Writes the book as fixed-width CP1250 text ("Ulož jako text"), whole or not at all;
    /// a file that cannot be written raises SheetFileError naming it. Each sheet's current
    /// cell ends on its last exported cell.
    void saveText(const QString& name);
    /// The same text as the spool of text-mode printing: the settings' printer codes
    /// around it and every line in the printer's code page.
    void saveTextSpool(const QString& name, const TextPrintSettings& settings);
    /// The print PrintSheet makes, written as a PDF file on A4 paper, whole or not at all
    /// (a file that cannot be written raises EF1Error naming it).
    void printToPdf(const QString& name) const;

Q_SIGNALS:
    /// After every edit outside a batch, and once at the end of a batch.
    void changed(const Changes& changes);
    /// The current cell or the selection changed.
    void selectionChanged();

private:
    void listen();
    void formatSelection(const std::function<void(CellStyle&)>& change);

    std::unique_ptr<Workbook> m_book;
};
