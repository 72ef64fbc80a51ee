// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Dataset;
class Report;
class ReportProgress;

/// The prefix of a query report's name; the title follows it.
inline const QString ReportNamePrefix = QStringLiteral("ZuzAdeda-");
/// The alias whose directory keeps the history of query reports.
inline const QString ReportHistoryAlias = QStringLiteral("Sklady");

/// The one road from a dataset to a built report, taken by the window and by the command
/// line alike: names the report (ReportNamePrefix + title, history under
/// ReportHistoryAlias, number 0), writes the records from the first one on with progress,
/// hides the progress however the writing ends and remembers the column widths. What
/// follows (viewing, templates, files) is the caller's. Errors go through.
void buildReport(Dataset& dataset, Report& report, ReportProgress& progress, const QString& title,
                 const QString& note);
