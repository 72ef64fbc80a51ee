// SPDX-License-Identifier: GPL-3.0-or-later
// TF1Book: properties, cells, rows and columns, sheets and the selection.
#include "sheet/TF1Book.h"

#include "sheet/model/CellReference.h"

// Offers a workbook through calls by number, which pass the work on to the active sheet or to the
// workbook itself. SetSheet therefore decides which sheet the cell, row, column and selection
// calls reach. Changes come back through the workbook's tracker, whose listener turns them into
// signals. The book owns its workbook, and replaceWorkbook moves the listener along when another
// one takes its place.
TF1Book::TF1Book(QObject* parent) : QObject(parent), m_book(std::make_unique<Workbook>()) {
    listen();
}

// The listener captures this, so it is taken off before the members are destroyed and no signal
// can leave a half-destroyed object.
TF1Book::~TF1Book() {
    m_book->tracker().setListener({});
}

// Must be called again for each new workbook, since the listener belongs to that workbook's
// tracker. A change of the selection or of the whole book emits changed first and selectionChanged
// after it.
void TF1Book::listen() {
    m_book->tracker().setListener([this](const Changes& changes) {
        Q_EMIT changed(changes);
        if (changes.has(Changes::Selection) || changes.has(Changes::Book))
            Q_EMIT selectionChanged();
    });
}

// Takes ownership of the new workbook. The null check comes before anything is touched, so a
// failed call leaves the current workbook and its listener in place.
void TF1Book::replaceWorkbook(std::unique_ptr<Workbook> book) {
    if (!book)
        throw EF1Error(QStringLiteral("Chybí sešit"));
    m_book->tracker().setListener({});
    // The old workbook is destroyed here, so references to it or its sheets must not be used
    // afterwards.
    m_book = std::move(book);
    listen();
    // Recorded after listen(), so the new listener hears it; all bits of the first field are set
    // to announce that everything may have changed.
    m_book->record({0xFFFFFFFFu, 0, {}});
}

// --- properties ----------------------------------------------------------------------------

int TF1Book::Row() const {
    return activeSheet().currentRow();
}
void TF1Book::SetRow(int row) {
    // Keeps the column: from row 2, column 3, SetRow(5) goes to row 5, column 3. Moving both
    // coordinates takes two calls and passes through that cell in between.
    activeSheet().setCurrentCell(row, Col());
}
int TF1Book::Col() const {
    return activeSheet().currentCol();
}
void TF1Book::SetCol(int col) {
    activeSheet().setCurrentCell(Row(), col);
}
int TF1Book::TopRow() const {
    return activeSheet().topRow();
}
void TF1Book::SetTopRow(int row) {
    activeSheet().setTopRow(row);
}
int TF1Book::LeftCol() const {
    return activeSheet().leftCol();
}
void TF1Book::SetLeftCol(int col) {
    activeSheet().setLeftCol(col);
}
int TF1Book::MaxRow() const {
    // The leading :: is needed because the method Sheet() hides the class of the same name inside
    // TF1Book.
    return ::Sheet::MaxRow;
}
int TF1Book::MaxCol() const {
    return ::Sheet::MaxCol;
}
int TF1Book::LastRow() const {
    return activeSheet().lastRow();
}
int TF1Book::LastCol() const {
    return activeSheet().lastCol();
}
int TF1Book::FixedRows() const {
    return activeSheet().fixedRows();
}
void TF1Book::SetFixedRows(int rows) {
    activeSheet().setFixedRows(rows);
}
int TF1Book::FixedCols() const {
    return activeSheet().fixedCols();
}
void TF1Book::SetFixedCols(int cols) {
    activeSheet().setFixedCols(cols);
}
int TF1Book::Sheet() const {
    return m_book->activeSheetIndex();
}
void TF1Book::SetSheet(int sheet) {
    // Later calls that work on the active sheet go to this one, so code that visits other sheets
    // has to set the wanted sheet again at the end, as prepareForViewing does.
    m_book->setActiveSheet(sheet);
}
int TF1Book::NumSheets() const {
    return m_book->sheetCount();
}
int TF1Book::ShowTabs() const {
    return m_book->showTabs();
}
void TF1Book::SetShowTabs(int tabs) {
    m_book->setShowTabs(tabs);
}
int TF1Book::SelectionCount() const {
    return activeSheet().selection().count();
}
int TF1Book::ViewScale() const {
    return m_book->viewScale();
}
void TF1Book::SetViewScale(int percent) {
    // The scale belongs to the workbook, not to a sheet, and so does the tabs setting.
    m_book->setViewScale(percent);
}
bool TF1Book::EnableProtection() const {
    return activeSheet().isProtected();
}
void TF1Book::SetEnableProtection(bool on) {
    // Protection is held per sheet; protecting a whole book means activating each sheet in turn.
    activeSheet().setProtected(on);
}
bool TF1Book::ShowGridLines() const {
    return activeSheet().showGridLines();
}
void TF1Book::SetShowGridLines(bool show) {
    activeSheet().setShowGridLines(show);
}
bool TF1Book::ShowRowHeading() const {
    return activeSheet().showRowHeading();
}
void TF1Book::SetShowRowHeading(bool show) {
    activeSheet().setShowRowHeading(show);
}
bool TF1Book::ShowColHeading() const {
    return activeSheet().showColHeading();
}
void TF1Book::SetShowColHeading(bool show) {
    activeSheet().setShowColHeading(show);
}
QString TF1Book::Text() const {
    return CellText(Row(), Col());
}
void TF1Book::SetText(const QString& text) {
    SetCellText(Row(), Col(), text);
}

// --- cells ---------------------------------------------------------------------------------

QString TF1Book::CellText(int row, int col) const {
    ::Sheet::checkCell(row, col);
    return activeSheet().text(row, col);
}
void TF1Book::SetCellText(int row, int col, const QString& text) {
    activeSheet().setText(row, col, text);
}
double TF1Book::CellNumber(int row, int col) const {
    ::Sheet::checkCell(row, col);
    const CellValue v = activeSheet().value(row, col);
    // Anything but a number reads as 0.0, so a caller that must tell a real zero from a text or an
    // empty cell asks CellType as well, as SelectionTotal::sum does.
    return v.kind == CellValue::Kind::Number ? v.number : 0.0;
}
void TF1Book::SetCellNumber(int row, int col, double value) {
    activeSheet().setNumber(row, col, value);
}
QString TF1Book::CellFormula(int row, int col) const {
    ::Sheet::checkCell(row, col);
    return activeSheet().formulaText(row, col);
}
void TF1Book::SetCellFormula(int row, int col, const QString& formula) {
    activeSheet().setFormula(row, col, formula);
}
QString TF1Book::CellRefText(int row, int col, bool absolute) const {
    ::Sheet::checkCell(row, col);
    // The text carries no sheet name, since the result depends only on the arguments; SoucetListu
    // puts the name in front when a range lies on another sheet.
    return CellReference::text(row, col, absolute);
}
QString TF1Book::CellFormattedText(int row, int col) const {
    ::Sheet::checkCell(row, col);
    return activeSheet().formattedText(row, col);
}
int TF1Book::CellType(int row, int col) const {
    ::Sheet::checkCell(row, col);
    return activeSheet().type(row, col);
}
int TF1Book::LastColInRow(int row) const {
    return activeSheet().lastColInRow(row);
}

// --- rows and columns ----------------------------------------------------------------------

int TF1Book::ColumnWidth(int col) const {
    return activeSheet().columnWidth(col);
}
void TF1Book::SetColumnWidth(int col, int width) {
    activeSheet().setColumnWidth(col, width);
}
int TF1Book::RowHeight(int row) const {
    return activeSheet().rowHeight(row);
}
void TF1Book::SetRowHeight(int row, int twips) {
    // A twip is a twentieth of a point, so 300 twips make a height of 15 points.
    activeSheet().setRowHeight(row, twips);
}
bool TF1Book::ColumnHidden(int col) const {
    return activeSheet().columnHidden(col);
}
void TF1Book::SetColumnHidden(int col, bool hidden) {
    activeSheet().setColumnHidden(col, hidden);
}
bool TF1Book::RowHidden(int row) const {
    return activeSheet().rowHidden(row);
}
void TF1Book::SetRowHidden(int row, bool hidden) {
    activeSheet().setRowHidden(row, hidden);
}
void TF1Book::SetRowHeightRange(int row1, int row2, int twips, bool asDefault) {
    activeSheet().setRowHeightRange(row1, row2, twips, asDefault);
}

// --- sheets and the selection --------------------------------------------------------------

void TF1Book::InsertSheets(int position, int count) {
    m_book->insertSheets(position, count);
}
QString TF1Book::SheetName(int sheet) const {
    // Takes the sheet's number directly, so the sheet need not be active.
    return m_book->sheet(sheet).name();
}
void TF1Book::SetSheetName(int sheet, const QString& name) {
    m_book->renameSheet(sheet, name);
}
int TF1Book::findSheet(const QString& name) const {
    return m_book->findSheet(name);
}
void TF1Book::SetSelection(int row1, int col1, int row2, int col2) {
    activeSheet().setSelection({row1, col1, row2, col2});
}
void TF1Book::GetSelectionRange(int index, int& row1, int& col1, int& row2, int& col2) const {
    // SelectionTotal::sum counts ranges from 0 up to SelectionCount() - 1, unlike sheets, which
    // start at 1. The bounds are handed out as stored, and clipping them to the used area is left
    // to the caller.
    const CellRange& r = activeSheet().selection().range(index);
    row1 = r.row1;
    col1 = r.col1;
    row2 = r.row2;
    col2 = r.col2;
}
