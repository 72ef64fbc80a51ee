// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/view/SelectionEditor.h"
#include "sheet/view/SheetFrame.h"

#include <QAbstractScrollArea>

#include <optional>

class CellEditor;
class SheetFrameBuilder;
class QTabBar;
class TF1Book;
struct Changes;

/// The sheet on the screen: paints the active sheet of a TF1Book through SheetPainter,
/// scrolls over its used area with frozen rows and columns standing still, keeps TopRow and
/// LeftCol in the sheet as it scrolls, selects with the mouse and the keys as spreadsheet
/// users expect, edits cells in place where protection allows, and shows the sheet tabs
/// when the book asks for them.
class SheetView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit SheetView(TF1Book& book, QWidget* parent = nullptr);
    ~SheetView() override;

    TF1Book& book() const { return m_book; }

    /// The frame of the viewport as it is painted now.
    SheetFrame frame() const;
    /// The rectangle of a cell in viewport coordinates; empty when it is not in view.
    QRect cellRect(int row, int col) const;
    /// Scrolls so that the cell is wholly in view (frozen rows and columns never scroll).
    void ensureVisible(int row, int col);

    /// Opens the in-place editor on the current cell with its contents, or with text
    /// replacing them. Refused (false, a beep) when the sheet is protected and the cell
    /// locked.
    bool startEditing(const std::optional<QString>& text = std::nullopt);
    bool isEditing() const;
    /// Stores what was typed ("=..." a formula, a number, a text, nothing clears). A
    /// formula that cannot be read is shown as an error and the editor stays open: false.
    bool commitEditing();
    /// Drops what was typed.
    void cancelEditing();
    CellEditor* editor() const { return m_editor; }
    QTabBar* tabBar() const { return m_tabs; }

Q_SIGNALS:
    /// The user moved the current cell or changed the selection (mouse or keys).
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Hit {
        int row = 0;
        int col = 0;
        SelectionEditor::Unit unit = SelectionEditor::Unit::Cells;
        bool corner = false;
    };

    SheetFrameBuilder builder() const;
    void bookChanged(const Changes& changes);
    /// Brings the scroll bars, tabs and editor in line with the book.
    void syncWithBook();
    void syncScrollBars();
    void syncTabs();
    void placeTabs();
    void placeEditor();
    SelectionEditor loadSelection() const;
    void applySelection(const SelectionEditor& selection, int showRow, int showCol);
    bool navigate(int key, Qt::KeyboardModifiers modifiers);
    void clearSelectedCells();
    /// The cell or heading under a viewport point; outside the cells the nearest shown
    /// row and column when clamp is set (dragging past the edge).
    std::optional<Hit> hitTest(const QPoint& pos, bool clamp) const;
    void editorCommit(int key, Qt::KeyboardModifiers modifiers);
    void closeEditor();
    int pageRows(const SheetFrame& frame) const;

    TF1Book& m_book;
    CellEditor* m_editor;
    QTabBar* m_tabs;
    std::optional<SelectionEditor> m_drag;
    bool m_syncing = false;
    bool m_syncQueued = false;
};
