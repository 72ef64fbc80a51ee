// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/EditBatch.h"

#include "sheet/model/Workbook.h"

// Ties a tracker batch to a scope, so it is closed even when an exception leaves that scope.
EditBatch::EditBatch(Workbook& book) : m_book(book) {
    m_book.tracker().begin();
}

EditBatch::~EditBatch() {
    m_book.tracker().end();
}
