// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

#include <functional>

/// The grid's cell editor: a key the grid handles itself (Enter, Shift+Enter, F5,
/// Ctrl+Delete, Ctrl+F12) pressed while editing first ends the edit, writing the cell, and
/// then goes to the grid, so Enter moves on as it does outside the editor.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    /// keyHandler gets the key after the edit has ended; it answers whether it used it.
    using KeyHandler = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;

    explicit GridDelegate(KeyHandler keyHandler, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    KeyHandler m_keyHandler;
};
