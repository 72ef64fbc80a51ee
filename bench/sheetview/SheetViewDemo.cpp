// SPDX-License-Identifier: GPL-3.0-or-later
// Shows a small report in the sheet view: frozen heading rows and first column, a zoom,
// marked cells, a hidden column and sheet tabs. "sheetview_demo out.png" saves a grab of
// the window instead of running it; a second argument sets the zoom, a third
// "grid" shows grid lines without frozen panes.
#include "sheet/TF1Book.h"
#include "sheet/view/SheetView.h"

#include <QApplication>
#include <QTimer>

namespace {

void build(TF1Book& book) {
    EditBatch batch(book.workbook());
    book.SetCellText(1, 1, QStringLiteral("Přehled plateb odběratelů — červenec 2024"));
    const QStringList heads = {QStringLiteral("Odběratel"), QStringLiteral("Město"),
                               QStringLiteral("Skryto"),    QStringLiteral("Částka"),
                               QStringLiteral("DPH"),       QStringLiteral("Celkem")};
    const int widths[] = {22, 12, 8, 12, 10, 12};
    for (int c = 1; c <= 6; ++c) {
        book.SetColumnWidth(c, widths[c - 1] * 256);
        book.SetCellText(3, c, heads[c - 1]);
    }
    book.SetSelection(3, 1, 3, 6);
    book.SetCellBorder(-1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0);
    book.SetCellAlignment(3, false, 3, 0);
    for (int r = 4; r <= 120; ++r) {
        book.SetCellText(r, 1, QStringLiteral("Odběratel číslo %1 s dlouhým názvem").arg(r - 3));
        book.SetCellText(r, 2, r % 2 ? QStringLiteral("Brno") : QStringLiteral("Ústí n. L."));
        book.SetCellText(r, 3, QStringLiteral("tajné"));
        book.SetCellNumber(r, 4, r * 123.45);
        book.SetCellNumber(r, 5, r * 123.45 * 0.21);
        book.SetCellFormula(r, 6, QStringLiteral("D%1+E%1").arg(r));
        book.SetSelection(r, 4, r, 6);
        book.ApplyAmountFormat();
    }
    // Marks as the search marks them: red dots on numbers, blue on text.
    for (int r = 6; r <= 120; r += 5) {
        book.SetSelection(r, 4, r, 4);
        book.SetCellPattern(18, 0x0000FF, 0xFFFFFF);
        book.SetSelection(r, 1, r, 1);
        book.SetCellPattern(18, 0xFF0000, 0xFFFFFF);
    }
    book.SetColumnHidden(3, true);
    book.SetFixedRows(3);
    book.SetFixedCols(1);
    book.SetViewScale(130);
    book.InsertSheets(2, 1);
    book.SetShowTabs(1);
    book.SetShowGridLines(false);
    book.SetSelection(8, 2, 12, 5);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TF1Book book;
    build(book);
    if (argc > 2)
        book.SetViewScale(QString::fromLocal8Bit(argv[2]).toInt());
    if (argc > 3 && QByteArray(argv[3]) == "grid") {
        book.SetShowGridLines(true);
        book.SetFixedRows(0);
        book.SetFixedCols(0);
    }
    SheetView view(book);
    view.resize(1000, 640);
    view.show();
    if (argc > 1) {
        const QString out = QString::fromLocal8Bit(argv[1]);
        QTimer::singleShot(300, [&view, &app, out] {
            view.grab().save(out);
            app.quit();
        });
    }
    return app.exec();
}
