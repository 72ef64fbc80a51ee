// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/grid/GridDelegate.h"

#include "support/Keys.h"

#include <QItemEditorFactory>
#include <QKeyEvent>
#include <QMetaProperty>

#include <utility>

// Ends a cell edit when a key meant for the grid is pressed, then hands that key to the handler.
// eventFilter() emits the commit and close signals, the view answers the commit by calling
// setModelData(), and an exception from the model waits in m_refusal until takeRefusal() throws it
// outside Qt's frames.
GridDelegate::GridDelegate(KeyHandler keyHandler, QObject* parent)
    : QStyledItemDelegate(parent), m_keyHandler(std::move(keyHandler)) {}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    try {
        QByteArray property = editor->metaObject()->userProperty().name();
        // An editor without a user property is asked for the one its factory links to the type of
        // the cell's value. If that is empty too, nothing is written.
        if (property.isEmpty()) {
            const QItemEditorFactory* factory =
                itemEditorFactory() ? itemEditorFactory() : QItemEditorFactory::defaultFactory();
            property = factory->valuePropertyName(model->data(index, Qt::EditRole).userType());
        }
        if (!property.isEmpty())
            model->setData(index, editor->property(property.constData()), Qt::EditRole);
    } catch (...) {
        m_refusal = std::current_exception();
    }
}

void GridDelegate::takeRefusal() {
    // The exchange clears the stored exception before it is thrown, so a second call does not
    // throw it again.
    if (const std::exception_ptr refusal = std::exchange(m_refusal, nullptr))
        std::rethrow_exception(refusal);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool gridKey = JeEnter(key->key()) || key->key() == Qt::Key_F5 ||
                             ((key->modifiers() & Qt::ControlModifier) &&
                              (key->key() == Qt::Key_Delete || key->key() == Qt::Key_F12));
        auto* editor = qobject_cast<QWidget*>(object);
        // Esc must be caught before the base class sees it, as that would close the editor without
        // telling the grid.
        if (key->key() == Qt::Key_Escape && editor) {
            // The editor closes without its text, and the grid drops the record's changes.
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            m_keyHandler(key->key(), key->modifiers());
            return true;
        }
        if (gridKey && editor) {
            // The commit has to come before the close, while the editor still holds its text. The
            // handler runs even if the model refused the value, and the key counts as used
            // whatever the handler answers.
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            m_keyHandler(key->key(), key->modifiers());
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
