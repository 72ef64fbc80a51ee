// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

class Dataset;

/// What the key handler needs of the grid it serves.
class GridCursor {
public:
    virtual ~GridCursor() = default;
    /// The dataset shown, or nullptr.
    virtual Dataset* dataset() const = 0;
    virtual int selectedColumn() const = 0;
    virtual void selectColumn(int column) = 0;
    virtual int columnCount() const = 0;
    /// Opens the cell editor on the current cell.
    virtual void startEditing() = 0;
    /// Prints what the grid shows.
    virtual void printGrid() = 0;
};

/// The data-entry keys of the grid, tested in this order (a later test sees the key as the
/// earlier ones left it): Alt+E edits the cell; Shift+Enter and Enter move through cells
/// and records (posting an edit first); F5 or Ctrl+Delete delete the current record after
/// the "F5" question; Ctrl+F12 asks whether to print the grid.
class GridKeyHandler {
public:
    struct Options {
        bool posEnteru = true;
        int prSloupek = 0;
        bool f5Maze = true;
        bool pridZaz = false;
        bool vertikPoh = false;
        bool altE = true;
        bool vlastniTisk = true;
    };

    /// Handles one key; true when the key is used up and the grid must not see it.
    /// Errors of the dataset (post, delete, append, moves) propagate as Error.
    static bool handle(GridCursor& grid, const Options& options, int key,
                       Qt::KeyboardModifiers modifiers);

private:
    static void enter(GridCursor& grid, const Options& options, Dataset& data);
    static void shiftEnter(GridCursor& grid, const Options& options, Dataset& data);
    static void deleteRecord(Dataset& data);
};
