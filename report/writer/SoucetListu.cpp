// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/SoucetListu.h"

#include "sheet/TF1Book.h"

#include <QStringList>

namespace {
/// The most arguments a spreadsheet function takes in the .xls format.
constexpr int MaxArgumentu = 30;
} // namespace

// Builds the formula without a leading "=", and returns an empty string when no span holds a row;
// ZapisSoucty tests for that.
QString SoucetListu::Vzorec(const TF1Book& book, const std::vector<Usek>& useky, int col,
                            int naListu) {
    QStringList rozsahy;
    for (const Usek& usek : useky) {
        // A span whose end lies before its start has no records.
        if (usek.posledniRadek < usek.prvniRadek)
            continue;
        QString rozsah = book.CellRefText(usek.prvniRadek, col, false) + u':' +
                         book.CellRefText(usek.posledniRadek, col, false);
        // Only ranges on other sheets than the formula's own need the sheet name.
        if (usek.list != naListu)
            rozsah.prepend(book.SheetName(usek.list) + u'!');
        rozsahy << rozsah;
    }
    QStringList soucty;
    // With 65 ranges this makes three SUMs, of 30, 30 and 5 arguments, joined by "+".
    for (qsizetype i = 0; i < rozsahy.size(); i += MaxArgumentu)
        soucty << QStringLiteral("SUM(") + rozsahy.mid(i, MaxArgumentu).join(u',') + u')';
    return soucty.join(u'+');
}
