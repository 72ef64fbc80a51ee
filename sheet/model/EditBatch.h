// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Workbook;

/// Groups the edits made during its life into one change notice, so that writing a
/// million cells repaints the view once:
///     { EditBatch batch(book); ...write cells... }
class EditBatch {
public:
    explicit EditBatch(Workbook& book);
    ~EditBatch();
    EditBatch(const EditBatch&) = delete;
    EditBatch& operator=(const EditBatch&) = delete;

private:
    Workbook& m_book;
};
