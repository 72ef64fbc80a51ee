// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/BuildReport.h"

#include "report/core/Report.h"
#include "report/writer/RecordWriter.h"
#include "report/writer/ReportProgress.h"

// Names the report and sets its history alias and number before any record is written, then hands
// the filling to a temporary RecordWriter. A stop asked for through the progress is a normal
// return, so the widths are remembered then too; an exception skips that step.
void buildReport(Dataset& dataset, Report& report, ReportProgress& progress, const QString& title,
                 const QString& note) {
    ReportState& state = report.state();
    state.JmenoSestavy = ReportNamePrefix + title;
    state.AliasHistorie = ReportHistoryAlias;
    state.CisloSestavy = QStringLiteral("0");
    progress.UkazPrubeh(QStringLiteral(" Zapisuji ") + title + QStringLiteral(" do prohlížeče "),
                        false);
    try {
        RecordWriter(dataset, report, progress).write(title, note);
    } catch (...) {
        progress.UkazPrubeh(QString(), true);
        throw;
    }
    progress.UkazPrubeh(QString(), true);
    report.ZapamatujSirky();
}
