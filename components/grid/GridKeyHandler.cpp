// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/grid/GridKeyHandler.h"

#include "db/sql/Dataset.h"
#include "support/Dialogs.h"
#include "support/Keys.h"

namespace {
// Carries out the grid's special keys on its cursor and dataset. handle() tests the key groups in
// turn, each switched on by its own option, and the `consumed` flag keeps a later group from
// acting on a key already taken. Enter and Shift+Enter first post a changed record through
// postEdit(), then walk the cells or the rows; a record being inserted is not posted by that step,
// so it can be filled in cell by cell.
void postEdit(Dataset& data) {
    if (data.state() == Dataset::State::Edit)
        data.post();
}

// Keeps the grid from following each move until the block ends (also on an error).
class ControlsDisabled {
public:
    explicit ControlsDisabled(Dataset& data) : m_data(data) { m_data.disableControls(); }
    ~ControlsDisabled() { m_data.enableControls(); }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

private:
    Dataset& m_data;
};
} // namespace

bool GridKeyHandler::handle(GridCursor& grid, const Options& options, int key,
                            Qt::KeyboardModifiers modifiers) {
    // May be null when the grid shows no dataset, so each branch that uses it tests it first.
    Dataset* data = grid.dataset();
    bool consumed = false;
    if (options.altE && (modifiers & Qt::AltModifier) && key == Qt::Key_E) {
        // Alt+E counts as used even when the dataset is not browsing and no edit starts.
        consumed = true;
        if (data && data->state() == Dataset::State::Browse)
            grid.startEditing();
    }
    if (!consumed && options.posEnteru && data && JeEnter(key)) {
        consumed = true;
        if (modifiers & Qt::ShiftModifier)
            shiftEnter(grid, options, *data);
        else
            enter(grid, options, *data);
    }
    const bool deleteKey =
        key == Qt::Key_F5 || ((modifiers & Qt::ControlModifier) && key == Qt::Key_Delete);
    // With no records the key is not taken here. Once it is, it stays consumed even if the user
    // declines.
    if (!consumed && options.f5Maze && deleteKey && data && data->recordCount() > 0) {
        consumed = true;
        if (PotvrdKlavesu(QStringLiteral("F5")) == Dialogs::Yes)
            deleteRecord(*data);
    }
    if (!consumed && options.vlastniTisk && (modifiers & Qt::ControlModifier) &&
        key == Qt::Key_F12) {
        const QString text = QStringLiteral("Přejete si vytisknout aktuálně zobrazovanou tabulku?");
        if (Dialogs::instance().question(text, Dialogs::Yes, QStringLiteral("Tisk")) ==
            Dialogs::Yes)
            grid.printGrid();
    }
    return consumed;
}

void GridKeyHandler::shiftEnter(GridCursor& grid, const Options& options, Dataset& data) {
    postEdit(data);
    if (options.vertikPoh) {
        data.prior();
        return;
    }
    // Going left from column 0 gives -1, which means the last column of the previous record.
    const int column = grid.selectedColumn() - 1;
    if (column == -1) {
        data.prior();
        grid.selectColumn(grid.columnCount() - 1);
    } else {
        grid.selectColumn(column);
    }
}

void GridKeyHandler::enter(GridCursor& grid, const Options& options, Dataset& data) {
    postEdit(data);
    // In vertical movement the selected column stays and just the record changes.
    if (options.vertikPoh) {
        data.next();
        return;
    }
    // With 5 columns, Enter in column 3 selects column 4; in column 4 the sum is 5, equal to the
    // count, and the move goes on to the next record.
    const int column = grid.selectedColumn() + 1;
    if (column != grid.columnCount()) {
        grid.selectColumn(column);
        return;
    }
    // Lives to the end of the function, so the step to the next record and a possible append reach
    // the grid as one change.
    ControlsDisabled quiet(data);
    grid.selectColumn(options.prSloupek);
    data.next();
    // Moving on from the last record sets eof, and with pridZaz on a new record is then begun.
    if (options.pridZaz && data.eof())
        data.append();
}

void GridKeyHandler::deleteRecord(Dataset& data) {
    // An edit or insert still open is posted first, so the deletion starts from a stored record;
    // if posting throws, nothing is deleted.
    if (data.state() != Dataset::State::Browse)
        data.post();
    data.deleteRecord();
}
