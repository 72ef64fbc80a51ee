// SPDX-License-Identifier: GPL-3.0-or-later
// TF1Book: the open and save dialogs.
#include "sheet/EF1Canceled.h"
#include "sheet/F1FileType.h"
#include "sheet/TF1Book.h"

#include "support/Dialogs.h"

#include <QFileInfo>

namespace {

// One choice of the save dialog: the text shown, the extension added to a name without one, and
// the F1FileType to save as. Two entries share txt, so an extension alone cannot always give the
// type.
struct SaveFilter {
    const char* filter;
    const char* suffix;
    int type;
};

// The dialog reports its choice as an index into this table, so the filters must be offered in
// this order. The first entry is also the default, and of two entries with one extension the
// earlier wins the search by extension.
constexpr SaveFilter SaveFilters[] = {
    {"Excel 97 (*.xls)", "xls", F1FileExcel97},
    {"Excel 2007 (*.xlsx)", "xlsx", F1FileXlsx},
    {"Text oddělený tabulátory (*.txt)", "txt", F1FileTabbedText},
    {"Text oddělený tabulátory, jen hodnoty (*.txt)", "txt", F1FileTabbedTextValues},
};

} // namespace

void TF1Book::OpenFileDialog(const QString& title, QObject* /*owner*/, QString& name) {
    Dialogs::FileDialog dialog;
    dialog.caption = title;
    dialog.filters = {QStringLiteral("Sešity (*.xls *.xlsx)"), QStringLiteral("Excel 97 (*.xls)"),
                      QStringLiteral("Excel 2007 (*.xlsx)"), QStringLiteral("Všechny soubory (*)")};
    // A cancel throws before name is assigned, so the caller's name stays as it was.
    const auto chosen = Dialogs::instance().openFile(dialog);
    if (!chosen)
        throw EF1Canceled();
    name = *chosen;
}

void TF1Book::SaveFileDialog(const QString& title, QString& name, int& type) {
    Dialogs::FileDialog dialog;
    dialog.caption = title;
    dialog.fileName = name;
    for (const SaveFilter& f : SaveFilters)
        dialog.filters << QString::fromUtf8(f.filter);
    dialog.defaultSuffix = QString::fromLatin1(SaveFilters[0].suffix);
    const auto chosen = Dialogs::instance().saveFile(dialog);
    if (!chosen)
        throw EF1Canceled();
    const int index = dialog.filterIndex >= 0 && dialog.filterIndex < int(std::size(SaveFilters))
                          ? dialog.filterIndex
                          : 0;
    const SaveFilter& filter = SaveFilters[index];
    name = *chosen;
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.isEmpty()) {
        name += u'.' + QString::fromLatin1(filter.suffix);
        type = filter.type;
        return;
    }
    // A typed extension of a known type decides the type; the filter only tells which of
    // the two text types is meant, or the type of a name with another extension.
    type = filter.type;
    if (suffix.compare(QLatin1String(filter.suffix), Qt::CaseInsensitive) == 0)
        return;
    // The name "a.txt" under the Excel 97 filter matches the first txt entry and gets
    // F1FileTabbedText; "a.csv" matches no entry and keeps the filter's type.
    for (const SaveFilter& f : SaveFilters) {
        if (suffix.compare(QLatin1String(f.suffix), Qt::CaseInsensitive) == 0) {
            type = f.type;
            return;
        }
    }
}
