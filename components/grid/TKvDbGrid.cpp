// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/grid/TKvDbGrid.h"

#include "components/ApplicationErrors.h"
#include "components/WaitCursor.h"
#include "components/grid/ColumnWidths.h"
#include "components/grid/DatasetModel.h"
#include "components/grid/GridDelegate.h"
#include "components/grid/GridPrinter.h"
#include "db/sql/Dataset.h"
#include "support/Dialogs.h"
#include "support/Error.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>

namespace {
// A column is as wide as its field needs, but no column takes the whole screen.
constexpr int MaxDefaultChars = 40;
} // namespace

TKvDbGrid::TKvDbGrid(QWidget* parent) : QTableView(parent), m_model(new DatasetModel(this)) {
    setModel(m_model);
    setItemDelegate(new GridDelegate(
        [this](int key, Qt::KeyboardModifiers modifiers) {
            setFocus();
            if (key == Qt::Key_Escape) {
                dropRecordChanges();
                return true;
            }
            return m_commitFailed || handleKey(key, modifiers);
        },
        this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    // Fixed row heights keep scrolling a million rows as cheap as scrolling ten.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(12);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TKvDbGrid::followRecord);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &TKvDbGrid::followRecord);
    // A value that cannot be read is told once the painting or scrolling is over.
    connect(
        m_model, &DatasetModel::failed, this,
        [](const QString& message) { report(Error(message)); }, Qt::QueuedConnection);
}

TKvDbGrid::~TKvDbGrid() {
    try {
        saveWidths();
    } catch (const std::exception& e) {
        // No window may be shown while the grid goes away; the widths are only a comfort.
        qWarning("%s", qUtf8Printable(errorMessage(e)));
    }
    // The grid lets go of its dataset: a record being edited or added is stored. The owner
    // who wants a failure shown calls setDataset(nullptr) first, as the main window does.
    if (m_dataset) {
        try {
            m_dataset->post();
        } catch (const std::exception& e) {
            qWarning("%s", qUtf8Printable(errorMessage(e)));
            m_dataset->cancel();
        }
    }
}

Dataset* TKvDbGrid::dataset() const {
    return m_dataset;
}

void TKvDbGrid::setDataset(Dataset* dataset) {
    if (dataset == m_dataset && m_model->dataset() == dataset)
        return;
    if (m_model->columnCount() > 0) {
        try {
            saveWidths();
        } catch (const std::exception& e) {
            report(e);
        }
    }
    if (m_dataset) {
        // A record being edited or added is stored before the grid lets go of it.
        try {
            m_dataset->post();
        } catch (const std::exception& e) {
            m_dataset->cancel();
            report(e);
        }
        disconnect(m_dataset, nullptr, this, nullptr);
    }
    m_dataset = dataset;
    m_model->setDataset(dataset);
    if (dataset) {
        connect(dataset, &Dataset::recordMoved, this, &TKvDbGrid::followRecord);
        connect(dataset, &Dataset::stateChanged, this, &TKvDbGrid::followRecord);
    }
    // A query result cannot be typed into: only a deliberate edit (F2, a double-click,
    // Alt+E) starts one, and is told why not.
    setEditTriggers(dataset && dataset->isReadOnly()
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                        : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    defaultWidths();
    restoreWidths();
    followRecord();
}

void TKvDbGrid::setA4Save(const QString& name) {
    m_a4Save = name;
    restoreWidths();
}

QList<int> TKvDbGrid::columnWidths() const {
    QList<int> widths;
    for (int c = 0; c < m_model->columnCount(); ++c)
        widths.append(columnWidth(c));
    return widths;
}

void TKvDbGrid::defaultWidths() {
    if (!m_dataset)
        return;
    // Digits are wider than the average letter, and most narrow columns hold numbers.
    const int charWidth = std::max(fontMetrics().averageCharWidth(),
                                   fontMetrics().horizontalAdvance(QLatin1Char('0')));
    for (int c = 0; c < m_dataset->fieldCount(); ++c) {
        const DatasetField& field = m_dataset->fields().at(c);
        int chars = std::clamp(field.displayWidth, 1, MaxDefaultChars);
        if (field.type == FieldType::Date)
            chars = std::max(chars, 10); // the regional date may be longer than the field
        else if (field.type == FieldType::DateTime)
            chars = std::max(chars, 19);
        const int header = fontMetrics().horizontalAdvance(field.name);
        setColumnWidth(c, std::max(chars * charWidth, header) + 12);
    }
}

void TKvDbGrid::restoreWidths() {
    const int columns = m_model->columnCount();
    if (m_a4Save.isEmpty() || columns == 0)
        return;
    const QList<int> stored = ColumnWidths(m_a4Save).read(columns);
    for (int c = 0; c < columns; ++c) {
        if (stored[c] >= 0)
            setColumnWidth(c, stored[c]);
    }
}

void TKvDbGrid::saveWidths() {
    if (m_a4Save.isEmpty() || m_model->columnCount() == 0)
        return;
    ColumnWidths(m_a4Save).write(columnWidths());
}

// --- the record cursor ---

// Puts the cell cursor on the dataset's current record (or the record being inserted).
void TKvDbGrid::followRecord() {
    if (!m_dataset || m_following)
        return;
    const int row = m_model->hasInsertRow() ? m_model->rowCount() - 1
                                            : static_cast<int>(m_dataset->currentRow());
    if (row < 0 || row >= m_model->rowCount())
        return;
    const int column = std::max(0, currentIndex().column());
    m_following = true;
    setCurrentIndex(m_model->index(row, std::min(column, m_model->columnCount() - 1)));
    m_following = false;
    scrollTo(currentIndex());
}

void TKvDbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (m_following || !m_dataset || !current.isValid())
        return;
    if (current.row() == previous.row() && previous.isValid())
        return;
    if (m_model->hasInsertRow() && current.row() == m_model->rowCount() - 1)
        return;
    m_following = true;
    try {
        m_dataset->moveTo(current.row());
    } catch (const std::exception& e) {
        m_following = false;
        report(e);
        followRecord();
        return;
    }
    m_following = false;
}

// --- GridCursor ---

int TKvDbGrid::selectedColumn() const {
    return std::max(0, currentIndex().column());
}

void TKvDbGrid::selectColumn(int column) {
    const int row = std::max(0, currentIndex().row());
    if (column < 0 || column >= m_model->columnCount() || row >= m_model->rowCount())
        return;
    m_following = true;
    setCurrentIndex(m_model->index(row, column));
    m_following = false;
}

int TKvDbGrid::columnCount() const {
    return m_model->columnCount();
}

void TKvDbGrid::startEditing() {
    if (currentIndex().isValid())
        edit(currentIndex(), QAbstractItemView::EditKeyPressed, nullptr);
}

void TKvDbGrid::printGrid() {
    if (!m_dataset)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (Dialogs::instance().run(dialog) != QDialog::Accepted)
        return;
    WaitCursor wait;
    GridPrinter(*m_dataset, columnWidths(), font()).print(printer);
}

// --- events ---

bool TKvDbGrid::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    try {
        const bool used = GridKeyHandler::handle(*this, m_options, key, modifiers);
        if (used) {
            m_model->sync();
            followRecord();
        }
        return used;
    } catch (const std::exception& e) {
        report(e);
        followRecord();
        return true;
    }
}

void TKvDbGrid::dropRecordChanges() {
    if (!m_dataset || m_dataset->state() == Dataset::State::Browse)
        return;
    m_dataset->cancel();
    m_model->sync();
    followRecord();
}

void TKvDbGrid::keyPressEvent(QKeyEvent* event) {
    // Esc drops a record being added or edited, as it does in the cell editor.
    if (event->key() == Qt::Key_Escape && m_dataset &&
        m_dataset->state() != Dataset::State::Browse) {
        dropRecordChanges();
        event->accept();
        return;
    }
    if (handleKey(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TKvDbGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

bool TKvDbGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool starts = trigger == DoubleClicked || trigger == EditKeyPressed ||
                        trigger == AnyKeyPressed || trigger == AllEditTriggers;
    const bool opens = starts && (editTriggers() & trigger || trigger == AllEditTriggers) &&
                       m_dataset && index.isValid() && state() != EditingState;
    if (opens && m_dataset->isReadOnly()) {
        try {
            m_dataset->edit(); // refuses with the dataset's own read-only message
        } catch (const Error& e) {
            Dialogs::instance().information(e.message());
        }
        return false;
    }
    // The record's edit starts with the first cell editor: the record is locked and read
    // afresh, so the editor shows what the file holds now and no one changes it meanwhile.
    const bool insertRow = m_model->hasInsertRow() && index.row() == m_model->rowCount() - 1;
    bool began = false;
    if (opens && !insertRow && (m_model->flags(index) & Qt::ItemIsEditable) &&
        m_dataset->state() == Dataset::State::Browse) {
        try {
            m_dataset->moveTo(index.row());
            m_dataset->edit();
            began = true;
        } catch (const std::exception& e) {
            report(e); // the record is locked by someone else, or cannot be read
            return false;
        }
    }
    const bool opened = QTableView::edit(index, trigger, event);
    if (began && !opened)
        m_dataset->cancel();
    return opened;
}

void TKvDbGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Qt submits on Enter in the editor (the grid's own Enter keys being off) and on a row
    // change; the row change posts through the dataset's move, Enter posts here.
    const bool submit = hint == QAbstractItemDelegate::SubmitModelCache;
    QTableView::closeEditor(editor, submit ? QAbstractItemDelegate::NoHint : hint);
    if (submit && !m_commitFailed && m_dataset && currentIndex().row() == m_dataset->currentRow()) {
        try {
            m_dataset->post();
        } catch (const std::exception& e) {
            report(e);
        }
    }
}

void TKvDbGrid::commitData(QWidget* editor) {
    m_commitFailed = false;
    try {
        QTableView::commitData(editor);
        if (auto* delegate = qobject_cast<GridDelegate*>(itemDelegate()))
            delegate->takeRefusal();
    } catch (const std::exception& e) {
        m_commitFailed = true;
        Dialogs::instance().error(errorMessage(e)); // what was typed does not fit the field
    }
}

void TKvDbGrid::report(const std::exception& error) {
    showApplicationError(error);
}
