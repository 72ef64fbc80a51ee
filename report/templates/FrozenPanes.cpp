// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/templates/FrozenPanes.h"

#include "sheet/TF1Book.h"

#include <algorithm>

// Passes the frozen row and column counts to and from the book; the setters clamp first, so 25
// rows become 20.
int SheetFrozenPanes::rows() const {
    return m_book.FixedRows();
}

int SheetFrozenPanes::cols() const {
    return m_book.FixedCols();
}

void SheetFrozenPanes::setRows(int rows) {
    m_book.SetFixedRows(std::clamp(rows, 0, MaxRows));
}

void SheetFrozenPanes::setCols(int cols) {
    m_book.SetFixedCols(std::clamp(cols, 0, MaxCols));
}
