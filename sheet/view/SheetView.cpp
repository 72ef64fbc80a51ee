// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/view/SheetView.h"

#include "sheet/TF1Book.h"
#include "sheet/view/CellEditor.h"
#include "sheet/view/KeyNavigation.h"
#include "sheet/view/SheetFonts.h"
#include "sheet/view/SheetFrameBuilder.h"
#include "sheet/view/SheetPainter.h"
#include "support/Dialogs.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>

#include <algorithm>

// Keeps a scrolling picture of the active sheet in step with the book. The sheet's TopRow and
// LeftCol hold the scroll position: moving a bar writes them in scrollContentsBy, and changes the
// book reports are gathered into one queued syncWithBook, which updates the bars, tabs and editor.
// Frames are built anew for each paint or lookup, so no layout has to be invalidated. m_syncing
// marks the stretches where the view itself moves the bars or the book, and stops one from driving
// the other in a loop.
SheetView::SheetView(TF1Book& book, QWidget* parent)
    : QAbstractScrollArea(parent), m_book(book), m_editor(new CellEditor(viewport())),
      m_tabs(new QTabBar(this)) {
    setObjectName(QStringLiteral("sheetView"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_tabs->setObjectName(QStringLiteral("sheetTabs"));
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setExpanding(false);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    // Qt reports -1 for a click beside the tabs. The edit is stored before the switch because
    // commitEditing writes to whichever sheet is active.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && (!isEditing() || commitEditing()))
            m_book.SetSheet(index + 1);
    });
    connect(&m_book, &TF1Book::changed, this, &SheetView::bookChanged);
    connect(m_editor, &CellEditor::commitRequested, this, &SheetView::editorCommit);
    connect(m_editor, &CellEditor::cancelRequested, this, &SheetView::cancelEditing);
    connect(m_editor, &CellEditor::focusLeft, this, &SheetView::commitEditing);
    // Tabs first: they set the bottom margin, which decides how many rows syncScrollBars finds in
    // the frame.
    syncTabs();
    syncScrollBars();
}

SheetView::~SheetView() = default;

SheetFrameBuilder SheetView::builder() const {
    const Workbook& wb = m_book.workbook();
    return SheetFrameBuilder(wb, wb.activeSheet(),
                             SheetFrameBuilder::screenScale(wb, viewport()->logicalDpiY()));
}

SheetFrame SheetView::frame() const {
    return builder().viewFrame(viewport()->size());
}

QRect SheetView::cellRect(int row, int col) const {
    return frame().cellRect(row, col);
}

void SheetView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const SheetFrame f = frame();
    SheetPainter(m_book.workbook().activeSheet(), f).paint(painter);
}

void SheetView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    placeTabs();
    syncScrollBars();
    placeEditor();
}

void SheetView::scrollContentsBy(int dx, int dy) {
    // Set while syncScrollBars moves the bars; without this test its own range and value changes
    // would be written back as a scroll.
    if (m_syncing)
        return;
    // The scroll bars count rows and columns: their values are TopRow and LeftCol. A value
    // on a hidden row or column moves on to a shown one in the direction of the scroll, so
    // a long run of hidden rows is passed in one step.
    const SheetFrameBuilder b = builder();
    // Qt passes the old value minus the new one, so a move down from row 4 to 5 gives delta -1 and
    // direction 1. If nextShown returns the same value, the search turns round.
    const auto snap = [](const AxisLayout::SizeFn& size, int value, int count, int delta) {
        if (size(value) > 0)
            return value;
        const int direction = delta > 0 ? -1 : 1;
        const int next = AxisLayout::nextShown(size, value, count, direction);
        return next != value ? next : AxisLayout::nextShown(size, value, count, -direction);
    };
    m_syncing = true;
    m_book.SetTopRow(snap(b.rowSizeFn(), verticalScrollBar()->value(), Sheet::MaxRow, dy));
    m_book.SetLeftCol(snap(b.colSizeFn(), horizontalScrollBar()->value(), Sheet::MaxCol, dx));
    m_syncing = false;
    syncScrollBars();
    placeEditor();
    viewport()->update();
}

void SheetView::bookChanged(const Changes& changes) {
    // The editor knows only a row and a column, so after a change of sheets a commit could land in
    // the wrong one; the edit is dropped instead.
    if (changes.has(Changes::Book) || changes.has(Changes::Sheets)) {
        if (isEditing())
            cancelEditing();
    }
    // Report code may change a million cells one by one: the scroll bars, tabs and editor
    // follow once, when the changes are over, and the repaint is merged by Qt.
    viewport()->update();
    if (m_syncQueued || m_syncing)
        return;
    m_syncQueued = true;
    QMetaObject::invokeMethod(this, &SheetView::syncWithBook, Qt::QueuedConnection);
}

void SheetView::syncWithBook() {
    m_syncQueued = false;
    syncTabs();
    syncScrollBars();
    placeEditor();
}

void SheetView::syncScrollBars() {
    const Sheet& sheet = m_book.workbook().activeSheet();
    const SheetFrame f = frame();
    // The bar starts after the frozen rows and reaches the furthest of the used, current and top
    // rows: 2 frozen, 40 used, row 60 current and top row 3 give 3 to 60. The range is set before
    // the value, which QScrollBar would otherwise cut to the old range.
    const auto sync = [](QScrollBar* bar, int fixed, int last, int current, int first, int page) {
        const int min = fixed + 1;
        bar->setRange(min, std::max({min, last, current, first}));
        bar->setPageStep(std::max(1, page));
        bar->setSingleStep(1);
        bar->setValue(std::max(min, first));
    };
    // Cleared, not restored, below: call this only when no other stretch holds m_syncing;
    // scrollContentsBy clears it first.
    m_syncing = true;
    sync(verticalScrollBar(), sheet.fixedRows(), sheet.lastRow(), sheet.currentRow(),
         sheet.topRow(), static_cast<int>(f.rows.segments().size()) - f.rows.frozenCount());
    sync(horizontalScrollBar(), sheet.fixedCols(), sheet.lastCol(), sheet.currentCol(),
         sheet.leftCol(), static_cast<int>(f.cols.segments().size()) - f.cols.frozenCount());
    m_syncing = false;
}

void SheetView::syncTabs() {
    const Workbook& wb = m_book.workbook();
    const QSignalBlocker block(m_tabs);
    while (m_tabs->count() > wb.sheetCount())
        m_tabs->removeTab(m_tabs->count() - 1);
    for (int i = 1; i <= wb.sheetCount(); ++i) {
        if (i > m_tabs->count())
            m_tabs->addTab(wb.sheet(i).name());
        else
            m_tabs->setTabText(i - 1, wb.sheet(i).name());
        // A hidden sheet keeps an invisible tab, so tab index plus 1 stays the sheet number.
        m_tabs->setTabVisible(i - 1, !wb.sheet(i).isHidden());
    }
    m_tabs->setCurrentIndex(wb.activeSheetIndex() - 1);
    const bool shown = wb.showTabs() != 0;
    m_tabs->setVisible(shown);
    setViewportMargins(0, 0, 0, shown ? m_tabs->sizeHint().height() : 0);
    placeTabs();
}

void SheetView::placeTabs() {
    const QRect v = viewport()->geometry();
    m_tabs->setGeometry(v.left(), v.bottom() + 1, v.width(), m_tabs->sizeHint().height());
}

void SheetView::placeEditor() {
    if (!m_editor->isOpen())
        return;
    const QRect r = cellRect(m_editor->row(), m_editor->col());
    if (r.isEmpty()) {
        m_editor->move(-r.width() - 10000, 0); // out of view, still open
        return;
    }
    m_editor->setGeometry(r.adjusted(1, 1, -1, -1));
}

void SheetView::ensureVisible(int row, int col) {
    const SheetFrame f = frame();
    const Sheet& sheet = m_book.workbook().activeSheet();
    const SheetFrameBuilder b = builder();
    // A frozen or wholly shown index leaves the scroll position alone, and one before the first
    // becomes the first. For one further on, firstShowing gets the space that the frozen part
    // leaves. With 2 frozen and top row 10, row 2 keeps 10 and row 5 gives 5.
    const auto target = [](const AxisLayout& axis, const AxisLayout::SizeFn& size, int index,
                           int fixed, int first) {
        if (index <= fixed || axis.fullyShown(index))
            return first;
        if (index < first)
            return index;
        return AxisLayout::firstShowing(size, index, fixed, axis.end() - axis.frozenEnd());
    };
    const int top = target(f.rows, b.rowSizeFn(), row, sheet.fixedRows(), sheet.topRow());
    const int left = target(f.cols, b.colSizeFn(), col, sheet.fixedCols(), sheet.leftCol());
    if (top != sheet.topRow())
        m_book.SetTopRow(top);
    if (left != sheet.leftCol())
        m_book.SetLeftCol(left);
}

SelectionEditor SheetView::loadSelection() const {
    const Sheet& sheet = m_book.workbook().activeSheet();
    SelectionEditor s(Sheet::MaxRow, Sheet::MaxCol);
    s.load(sheet.selection().ranges(), sheet.currentRow(), sheet.currentCol());
    return s;
}

void SheetView::applySelection(const SelectionEditor& selection, int showRow, int showCol) {
    Sheet& sheet = m_book.workbook().activeSheet();
    sheet.assignSelection(selection.ranges(), selection.row(), selection.col());
    // A 0 means do not scroll, as for select all and heading clicks. The signal comes last, so
    // receivers find the selection stored.
    if (showRow > 0 && showCol > 0)
        ensureVisible(showRow, showCol);
    Q_EMIT selectionChanged();
}
