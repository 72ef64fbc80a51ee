// SPDX-License-Identifier: GPL-3.0-or-later
// SheetView: the keys, the mouse and editing in place.
#include "sheet/view/SheetView.h"

#include "sheet/TF1Book.h"
#include "sheet/view/CellEditor.h"
#include "sheet/view/KeyNavigation.h"
#include "sheet/view/SheetFonts.h"
#include "sheet/view/SheetFrameBuilder.h"
#include "support/Dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Turns keys and mouse events into selection changes and cell edits. Selection changes are made on
// a SelectionEditor loaded from the sheet and handed back through applySelection, which also
// scrolls and signals. A drag keeps its editor in m_drag from press to release, so the moves
// extend one selection. An edit runs from startEditing to commitEditing or cancelEditing, and a
// mouse press or commit key goes on only if the commit returns true. Of the modifiers, Shift wins
// over Ctrl.
SelectionEditor::Mode modeOf(Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::ShiftModifier))
        return SelectionEditor::Mode::Extend;
    if (modifiers.testFlag(Qt::ControlModifier))
        return SelectionEditor::Mode::Add;
    return SelectionEditor::Mode::Replace;
}

} // namespace

int SheetView::pageRows(const SheetFrame& f) const {
    const int shown = static_cast<int>(f.rows.segments().size()) - f.rows.frozenCount();
    // One row less than the scrolled rows in the frame: 23 segments with 3 frozen make a page of
    // 19.
    return std::max(1, shown - 1);
}

bool SheetView::navigate(int key, Qt::KeyboardModifiers modifiers) {
    const Sheet& sheet = m_book.workbook().activeSheet();
    const SheetFrame f = frame();
    const SheetFrameBuilder b = builder();
    const KeyNavigation nav(
        b.rowSizeFn(), b.colSizeFn(),
        {Sheet::MaxRow, Sheet::MaxCol, std::max(1, sheet.lastRow()), std::max(1, sheet.lastCol())});
    SelectionEditor s = loadSelection();
    // Shift+keys move the far corner; Enter and Tab always move the current cell.
    const bool extend = modifiers.testFlag(Qt::ShiftModifier) && key != Qt::Key_Return &&
                        key != Qt::Key_Enter && key != Qt::Key_Backtab;
    // With B2 current and the far corner at D5, Shift+Down starts from D5 and plain Down from B2.
    const KeyNavigation::Cell from = extend ? KeyNavigation::Cell{s.endRow(), s.endCol()}
                                            : KeyNavigation::Cell{s.row(), s.col()};
    const auto to = nav.move(key, modifiers, from, pageRows(f));
    // Not a moving key: false lets keyPressEvent try it as typed text.
    if (!to)
        return false;
    if (extend)
        s.extendTo(to->row, to->col);
    else
        s.moveTo(to->row, to->col);
    applySelection(s, to->row, to->col);
    return true;
}

void SheetView::keyPressEvent(QKeyEvent* event) {
    // Keys that reach the view while a cell is edited belong to the edit.
    if (isEditing()) {
        QCoreApplication::sendEvent(m_editor, event);
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (event->matches(QKeySequence::SelectAll)) {
        SelectionEditor s = loadSelection();
        s.selectAll();
        applySelection(s, 0, 0);
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        clearSelectedCells();
        return;
    }
    if (mods == Qt::ControlModifier &&
        (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp)) {
        // Ctrl+Page Down / Up: the next or previous sheet, as in spreadsheet programs.
        const int step = event->key() == Qt::Key_PageDown ? 1 : -1;
        const int sheet = m_book.Sheet() + step;
        if (sheet >= 1 && sheet <= m_book.NumSheets())
            m_book.SetSheet(sheet);
        return;
    }
    if (event->key() == Qt::Key_F2 && mods == Qt::NoModifier) {
        startEditing();
        return;
    }
    if (navigate(event->key(), mods))
        return;
    const QString text = event->text();
    // Shift is let through, since capitals need it; Ctrl, Alt and Meta combinations go on to the
    // base class.
    if (!text.isEmpty() && text.front().isPrint() &&
        !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        startEditing(text);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void SheetView::clearSelectedCells() {
    Sheet& sheet = m_book.workbook().activeSheet();
    // Clips the selection to the used area; after select all the loops would otherwise visit
    // Sheet::MaxRow times Sheet::MaxCol cells.
    const CellRange used{1, 1, sheet.lastRow(), sheet.lastCol()};
    bool refused = false;
    {
        EditBatch batch(m_book.workbook());
        for (const CellRange& range : sheet.selection().ranges()) {
            const CellRange r = range.intersected(used);
            for (int row = r.row1; row <= r.row2; ++row)
                for (int col = r.col1; col <= r.col2; ++col) {
                    // Skipped before the protection test, so a locked but empty cell causes no
                    // beep.
                    if (!sheet.cell(row, col))
                        continue;
                    if (sheet.canEdit(row, col))
                        sheet.clearValue(row, col);
                    else
                        refused = true;
                }
        }
    }
    if (refused)
        QApplication::beep();
}

std::optional<SheetView::Hit> SheetView::hitTest(const QPoint& pos, bool clamp) const {
    const SheetFrame f = frame();
    // indexAt gives 0 where it finds no row or column; with clamp that becomes the first shown one
    // before the start and the last shown one past the end.
    const auto index = [clamp](const AxisLayout& axis, int p) {
        int i = axis.indexAt(p);
        if (i == 0 && clamp && !axis.segments().empty())
            i = p < axis.start() ? axis.segments().front().index : axis.segments().back().index;
        return i;
    };
    Hit hit;
    const bool inColHeading = pos.y() < f.rows.start();
    const bool inRowHeading = pos.x() < f.cols.start();
    hit.row = index(f.rows, pos.y());
    hit.col = index(f.cols, pos.x());
    if (!clamp && inColHeading && inRowHeading) {
        hit.corner = true;
        return hit;
    }
    if (!clamp && inColHeading) {
        hit.unit = SelectionEditor::Unit::Columns;
        // The heading strip has no row of its own, and 0 would be turned down below, so the first
        // shown row stands in. A click on heading C with row 1 on top gives row 1, column 3.
        hit.row = f.rows.segments().empty() ? 1 : f.rows.segments().front().index;
    } else if (!clamp && inRowHeading) {
        hit.unit = SelectionEditor::Unit::Rows;
        hit.col = f.cols.segments().empty() ? 1 : f.cols.segments().front().index;
    }
    if (hit.row == 0 || hit.col == 0)
        return std::nullopt;
    return hit;
}

void SheetView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // The edit is stored first: taking the focus would store it a second time.
    if (isEditing() && !commitEditing())
        return;
    setFocus(Qt::MouseFocusReason);
    const auto hit = hitTest(event->position().toPoint(), false);
    if (!hit)
        return;
    SelectionEditor s = loadSelection();
    if (hit->corner) {
        s.selectAll();
        applySelection(s, 0, 0);
        return;
    }
    s.press(hit->row, hit->col, hit->unit, modeOf(event->modifiers()));
    m_drag = s;
    const bool cells = hit->unit == SelectionEditor::Unit::Cells;
    applySelection(s, cells ? hit->row : 0, cells ? hit->col : 0);
}

void SheetView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_drag || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint pos = event->position().toPoint();
    const auto hit = hitTest(pos, true);
    if (!hit)
        return;
    // Dragging past the bottom or right edge scrolls on, one row or column a move.
    const SheetFrame f = frame();
    int row = hit->row, col = hit->col;
    // With row 20 last in the frame this gives 21, which applySelection then scrolls into view.
    if (pos.y() >= viewport()->height() && !f.rows.segments().empty())
        row = f.rows.segments().back().index + 1;
    if (pos.x() >= viewport()->width() && !f.cols.segments().empty())
        col = f.cols.segments().back().index + 1;
    m_drag->extendTo(row, col);
    // The + 1 can pass the end of the sheet, so the cell to show is capped.
    applySelection(*m_drag, std::min(row, Sheet::MaxRow), std::min(col, Sheet::MaxCol));
}

void SheetView::mouseReleaseEvent(QMouseEvent* event) {
    m_drag.reset();
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void SheetView::mouseDoubleClickEvent(QMouseEvent* event) {
    const auto hit = hitTest(event->position().toPoint(), false);
    if (!hit || hit->corner || hit->unit != SelectionEditor::Unit::Cells)
        return;
    const Sheet& sheet = m_book.workbook().activeSheet();
    // startEditing opens on the current cell, so the clicked one must be current first. If it
    // already is, the selection stays as it is.
    if (sheet.currentRow() != hit->row || sheet.currentCol() != hit->col) {
        SelectionEditor s = loadSelection();
        s.moveTo(hit->row, hit->col);
        applySelection(s, hit->row, hit->col);
    }
    startEditing();
}

bool SheetView::isEditing() const {
    return m_editor->isOpen();
}

bool SheetView::startEditing(const std::optional<QString>& text) {
    Sheet& sheet = m_book.workbook().activeSheet();
    const int row = sheet.currentRow(), col = sheet.currentCol();
    if (!sheet.canEdit(row, col)) {
        QApplication::beep();
        return false;
    }
    // Must come before cellRect, which is empty for a cell out of view.
    ensureVisible(row, col);
    QString initial;
    // Typed text wins, then the formula with its = put back (A1+B1 becomes =A1+B1), so that
    // storing it unchanged enters a formula again and not a text.
    if (text)
        initial = *text;
    else if (const QString formula = sheet.formulaText(row, col); !formula.isEmpty())
        initial = QLatin1Char('=') + formula;
    else
        initial = sheet.text(row, col);
    SheetFonts fonts(m_book.workbook(), frame().scale);
    m_editor->setFont(fonts.font(sheet.style(row, col).font));
    m_editor->open(row, col, cellRect(row, col).adjusted(1, 1, -1, -1), initial);
    placeEditor();
    return true;
}

bool SheetView::commitEditing() {
    // No open editor counts as stored, so callers can go on.
    if (!isEditing())
        return true;
    Sheet& sheet = m_book.workbook().activeSheet();
    try {
        // Goes to the cell the editor was opened on, not to the current one. The editor closes
        // only after this has returned without an Error.
        sheet.enterInput(m_editor->row(), m_editor->col(), m_editor->text());
    } catch (const Error& e) {
        // Nothing typed is lost: the editor stays open for the user to correct it.
        Dialogs::instance().error(e.message());
        m_editor->setFocus(Qt::OtherFocusReason);
        return false;
    }
    closeEditor();
    return true;
}

void SheetView::closeEditor() {
    // The focus comes back to the sheet unless the user has put it elsewhere.
    const bool hadFocus = m_editor->hasFocus();
    m_editor->close();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

void SheetView::cancelEditing() {
    if (isEditing())
        closeEditor();
}

void SheetView::editorCommit(int key, Qt::KeyboardModifiers modifiers) {
    // The key that ended the edit moves the current cell only when the input was stored; after an
    // error the editor stays open and the current cell stays put.
    if (commitEditing())
        navigate(key, modifiers);
}
