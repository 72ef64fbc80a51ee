// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <memory>

class Dataset;
class ReportProgress;
class ReportViewer;

/// The road from a query result to a report on the screen: asks whether to show the data,
/// builds the report (buildReport) in a new viewer, shows the viewer and returns the
/// dataset to the record it was on. The windows come through the progress and the viewer factory,
/// the question through Dialogs.
class ReportWriter {
public:
    using ViewerFactory = std::function<std::unique_ptr<ReportViewer>()>;

    ReportWriter(ReportProgress& progress, ViewerFactory makeViewer);

    /// Builds and shows the report of an open dataset (nullptr: a closed one, nothing
    /// happens). When an error interrupts the writing the progress is hidden, the
    /// unfinished viewer destroyed and the dataset given back before the error goes on.
    void OpisVet(Dataset* dataset, const QString& title, const QString& note);

private:
    bool confirmed() const;

    ReportProgress& m_progress;
    ViewerFactory m_makeViewer;
};
