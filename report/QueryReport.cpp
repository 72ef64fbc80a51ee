// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/QueryReport.h"

#include "report/FormSestavaU.h"
#include "report/WindowProgress.h"
#include "report/writer/ReportWriter.h"

#include "components/ApplicationErrors.h"
#include "components/query/TKvQuery.h"

// Writes the query's result as a report and shows any standard exception as an error.
void showQueryReport(TKvQuery& query) {
    // Declared before the writer that uses it, so it is destroyed after it.
    WindowProgress progress;
    ReportWriter writer(progress, [] { return std::make_unique<TFormSestava>(); });
    try {
        // A query that is not active is passed as a null dataset.
        writer.OpisVet(query.Active() ? query.dataset() : nullptr, QString(), QString());
    } catch (const std::exception& e) {
        showApplicationError(e);
    }
}
