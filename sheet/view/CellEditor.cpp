// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/view/CellEditor.h"

#include <QFocusEvent>
#include <QKeyEvent>

CellEditor::CellEditor(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("cellEditor"));
    setFrame(false);
    hide();
}

void CellEditor::open(int row, int col, const QRect& rect, const QString& text) {
    m_row = row;
    m_col = col;
    setGeometry(rect);
    setText(text);
    end(false);
    show();
    setFocus(Qt::OtherFocusReason);
}

void CellEditor::close() {
    m_row = m_col = 0;
    hide();
}

bool CellEditor::event(QEvent* event) {
    // Esc and Enter belong to the edit, not to the window's shortcuts (Esc closes it).
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    // Tab and Backtab finish the edit instead of moving the focus to another widget.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            Q_EMIT commitRequested(key->key(), key->modifiers());
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
        Q_EMIT commitRequested(event->key(), event->modifiers());
        return;
    case Qt::Key_Escape:
        Q_EMIT cancelRequested();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CellEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A box or menu opening over the window takes the focus for a while only.
    const Qt::FocusReason reason = event->reason();
    if (isOpen() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        Q_EMIT focusLeft();
}
