// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/templates/TemplateColumnWidths.h"

#include "sheet/TF1Book.h"
#include "support/Error.h"

#include <algorithm>

// Turns column widths into a template's text and back. The entries carry no column numbers, only
// their order: entry i of the list belongs to column i + 1, so a hidden column must still write
// its "E". The width of a hidden column is not kept.
QString columnWidthsValue(const TF1Book& book, int lastCol) {
    QString value;
    for (int col = 1; col <= std::min(lastCol, book.MaxCol()); ++col) {
        value +=
            book.ColumnHidden(col) ? QStringLiteral("E") : QString::number(book.ColumnWidth(col));
        value += u',';
    }
    return value;
}

void RozlozSirky(const QString& value, QStringList& list) {
    list.clear();
    qsizetype start = 0;
    // "2560,E," gives "2560" and "E"; "2560,E" gives only "2560", because no comma ends the second
    // entry.
    for (qsizetype comma = value.indexOf(u','); comma >= 0;
         start = comma + 1, comma = value.indexOf(u',', start))
        list.append(value.mid(start, comma - start));
}

void NastavSirkyListu(TF1Book& book, int sheet, const QStringList& list) {
    book.SetSheet(sheet);
    const EditBatch batch = book.editBatch();
    const int count = std::min(static_cast<int>(list.size()), book.MaxCol());
    for (int i = 0; i < count; ++i) {
        const QString& entry = list[i];
        const int col = i + 1;
        if (entry == QLatin1String("E")) {
            book.SetColumnHidden(col, true);
            continue;
        }
        bool ok = false;
        const int width = entry.toInt(&ok);
        // An empty entry, as between two commas, fails here as well.
        if (!ok)
            throw Error(QStringLiteral("Šířka sloupce %1 \"%2\" není celé číslo ani \"E\".")
                            .arg(col)
                            .arg(entry));
        // The flag is read before the width is set and put back after it, so a number never brings
        // a hidden column into view.
        const bool hidden = book.ColumnHidden(col);
        book.SetColumnWidth(col, width);
        if (hidden)
            book.SetColumnHidden(col, true);
    }
}
