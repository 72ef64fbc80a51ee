// SPDX-License-Identifier: GPL-3.0-or-later
// The program the kill tests end with SIGKILL in the middle of its work. It does one kind of
// writing over and over: edits records, appends records (dBASE or Paradox), saves a report
// template or keeps a report in the history; after each step it prints the step's number.
//   kill_victim edit|append TABLE
//   kill_victim template|history DIRECTORY
#include "db/TableFile.h"
#include "report/core/Report.h"
#include "report/templates/FrozenPanes.h"
#include "report/templates/ReportTemplates.h"
#include "report/writer/ReportHistory.h"
#include "sheet/TF1Book.h"
#include "support/Error.h"
#include "support/IniFile.h"

#include <QDateTime>
#include <QGuiApplication>

#include <cstdio>
#include <functional>

namespace {

/// The values of a record at step k: NAZEV "vK", POCET k and, where there is a memo field,
/// POZN "memo K of R" (R the record's row).
QList<QVariant> recordAt(qint64 k, qint64 row, int fields) {
    QList<QVariant> values{QStringLiteral("v%1").arg(k), k};
    if (fields > 2)
        values << QStringLiteral("memo %1 of %2").arg(k).arg(row);
    return values;
}

void tell(qint64 step) {
    std::printf("%lld\n", static_cast<long long>(step));
    std::fflush(stdout);
}

void run(const std::function<void(qint64)>& step) {
    for (qint64 k = 1;; ++k) {
        step(k);
        tell(k);
    }
}

/// A report of four columns whose widths change with every step.
struct ChangingReport {
    TF1Book book;
    Report report{book};
    SheetFrozenPanes panes{book};
    ChangingReport() {
        report.state().JmenoSestavy = QStringLiteral("Prehled");
        for (int col = 1; col <= 4; ++col)
            report.VlozText(1, col, Report::Left, QStringLiteral("Sloupec %1").arg(col), false);
        for (int row = 2; row <= 300; ++row)
            report.VlozText(row, 1, Report::Left, QStringLiteral("Řádek %1").arg(row), false);
    }
    void at(qint64 k) {
        report.VlozText(1, 1, Report::Left, QStringLiteral("Krok %1").arg(k), false);
        const int w = static_cast<int>(k % 30) + 1;
        report.NastavSirkySloupcu({w, w + 1, w + 2, w + 3});
        report.ZapamatujSirky();
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    try {
        if (mode == QLatin1String("edit") || mode == QLatin1String("append")) {
            const auto table = openTableFile(target, true);
            const int fields = static_cast<int>(table->fields().size());
            const qint64 rows = table->recordCount();
            if (mode == QLatin1String("edit"))
                run([&](qint64 k) {
                    table->updateRecord(k % rows, recordAt(k, k % rows, fields));
                });
            else
                run([&](qint64 k) { table->appendRecord(recordAt(k, rows + k - 1, fields)); });
        } else if (mode == QLatin1String("template")) {
            IniFile(QStringLiteral("Aliasy.ini"))
                .writeString(QStringLiteral("Aliasy"), QStringLiteral("GLOBAL"), target);
            ChangingReport r;
            ReportTemplates templates(r.report, r.panes);
            run([&](qint64 k) {
                r.at(k);
                templates.ZapisPredlohu(QStringLiteral("Moje %1").arg(k % 3));
            });
        } else if (mode == QLatin1String("history")) {
            IniFile(QStringLiteral("Aliasy.ini"))
                .writeString(QStringLiteral("Aliasy"), QStringLiteral("Sklady"), target);
            ChangingReport r;
            const QDateTime start(QDate(2026, 3, 14), QTime(8, 0));
            run([&](qint64 k) {
                r.at(k);
                ReportHistory::save(r.book, QStringLiteral("Sklady"), QStringLiteral("Prehled"),
                                    QString::number(k % 4), start.addSecs(60 * (k % 4)));
            });
        }
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 2;
}
