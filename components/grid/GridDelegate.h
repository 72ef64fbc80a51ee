// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

#include <exception>
#include <functional>

/// The grid's cell editor: a key the grid handles itself (Enter, Shift+Enter, F5,
/// Ctrl+Delete, Ctrl+F12) pressed while editing first ends the edit, writing the cell, and
/// then goes to the grid, so Enter moves on as it does outside the editor. Esc closes the
/// editor without writing the cell and then goes to the grid (which drops the record's
/// changes).
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    /// keyHandler gets the key after the edit has ended; it answers whether it used it.
    using KeyHandler = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;

    explicit GridDelegate(KeyHandler keyHandler, QObject* parent = nullptr);

    /// Writes the editor's value to the model. What the model throws (a value the field
    /// refuses) is kept for takeRefusal() rather than thrown: Qt's frames between the view
    /// and the delegate do not unwind, so an exception through them would leak their copies
    /// of the value and leave the view thinking it is still committing.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    /// Throws what the last setModelData kept, once; does nothing when it wrote.
    void takeRefusal();

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    KeyHandler m_keyHandler;
    mutable std::exception_ptr m_refusal;
};
