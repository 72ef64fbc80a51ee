// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/ReportWriter.h"

#include "report/core/Report.h"
#include "report/writer/BuildReport.h"
#include "report/writer/ReportViewer.h"

#include "db/sql/Dataset.h"
#include "support/Dialogs.h"

namespace {

/// Keeps the dataset's attached controls quiet while the report is written and gives the
/// dataset back at its bookmarked record, however the writing ends.
class DatasetHold {
public:
    explicit DatasetHold(Dataset& dataset) : m_dataset(dataset), m_bookmark(dataset.bookmark()) {
        m_dataset.disableControls();
    }
    /// The normal end: controls back on, the bookmarked record current again.
    void release() {
        m_released = true;
        m_dataset.enableControls();
        m_dataset.gotoBookmark(m_bookmark);
    }
    ~DatasetHold() {
        if (m_released)
            return;
        m_dataset.enableControls();
        try {
            m_dataset.gotoBookmark(m_bookmark);
        } catch (...) {
            // An error is already on its way to the user; this one must not replace it.
        }
    }
    DatasetHold(const DatasetHold&) = delete;
    DatasetHold& operator=(const DatasetHold&) = delete;

private:
    Dataset& m_dataset;
    Dataset::Bookmark m_bookmark;
    bool m_released = false;
};

} // namespace

ReportWriter::ReportWriter(ReportProgress& progress, ViewerFactory makeViewer)
    : m_progress(progress), m_makeViewer(std::move(makeViewer)) {}

bool ReportWriter::confirmed() const {
    return Dialogs::instance().question(QStringLiteral("Chcete zobrazit v prohlížeči tyto data?"),
                                        Dialogs::No, QStringLiteral("Opis vět")) == Dialogs::Yes;
}

void ReportWriter::OpisVet(Dataset* dataset, const QString& title, const QString& note) {
    if (!dataset || !confirmed())
        return;
    DatasetHold hold(*dataset);
    std::unique_ptr<ReportViewer> viewer = m_makeViewer();
    buildReport(*dataset, viewer->report(), m_progress, title, note);
    viewer->showModally();
    viewer.reset();
    hold.release();
}
