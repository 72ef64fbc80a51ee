// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

/// The line edit laid over a cell while it is edited in place. Enter, Tab and the
/// up/down arrows finish the edit (the view then moves on), Esc cancels it; the keys are
/// told to the view rather than handled here.
class CellEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit CellEditor(QWidget* parent = nullptr);

    /// The cell being edited (0 when none).
    int row() const { return m_row; }
    int col() const { return m_col; }
    /// Opens the editor over a cell with a text; the cursor goes to its end.
    void open(int row, int col, const QRect& rect, const QString& text);
    /// Hides the editor and forgets the cell.
    void close();
    bool isOpen() const { return m_row > 0; }

Q_SIGNALS:
    /// Enter, Tab, Up or Down (with the modifiers): store the text and move as the key says.
    void commitRequested(int key, Qt::KeyboardModifiers modifiers);
    /// Esc: drop the text.
    void cancelRequested();
    /// The focus went to another control of the window while the edit was open: store it.
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    int m_row = 0;
    int m_col = 0;
};
