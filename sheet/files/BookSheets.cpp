// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/BookSheets.h"

#include "sheet/model/EF1Error.h"
#include "sheet/model/Workbook.h"

// Renames the first sheets of the book in two passes, adding sheets at the end when there are too
// few; surplus sheets keep their names.
void createSheets(Workbook& book, const QStringList& names) {
    const int count = int(names.size());
    if (count > book.sheetCount())
        book.insertSheets(book.sheetCount() + 1, count - book.sheetCount());
    // Temporary names first, so a final name never meets a default name still in use.
    for (int i = 1; i <= count; ++i)
        book.renameSheet(i, QStringLiteral("\u0001%1").arg(i));
    for (int i = 1; i <= count; ++i) {
        try {
            book.renameSheet(i, names[i - 1]);
        } catch (const EF1Error&) {
            // The search starts at the sheet's own position: for the names List2, List2 the second
            // sheet finds List2 taken and becomes List3.
            for (int n = i;; ++n) {
                const QString name = QStringLiteral("List%1").arg(n);
                if (book.findSheet(name) == 0) {
                    book.renameSheet(i, name);
                    break;
                }
            }
        }
    }
}
