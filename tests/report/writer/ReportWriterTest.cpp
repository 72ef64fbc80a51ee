// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/ReportWriter.h"

#include "report/core/Report.h"
#include "report/writer/ReportViewer.h"

#include "sheet/TF1Book.h"
#include "support/Error.h"
#include "tests/testsupport/ProgressLog.h"
#include "tests/testsupport/MemoryDataset.h"
#include "tests/testsupport/ScriptedDialogs.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

/// A viewer without a window: it notes what happened to it.
class TestViewer : public ReportViewer {
public:
    // The log is kept by reference because the viewer is gone by the time the test looks; its
    // destructor writes the last entry.
    explicit TestViewer(QStringList& log) : m_log(log) {}
    ~TestViewer() override { m_log << QStringLiteral("destroyed"); }
    Report& report() override { return m_report; }
    // Returns at once instead of waiting for a user. It records the report as it is at the moment
    // of showing; cell (7, 1) holds the first field of the second record, which proves the data
    // were written before.
    void showModally() override {
        m_log << QStringLiteral("shown:%1,%2,%3,%4,%5")
                     .arg(m_report.state().JmenoSestavy, m_report.state().AliasHistorie,
                          m_report.state().CisloSestavy, m_book.CellText(7, 1))
                     .arg(m_report.state().lastWidthIndex());
    }

private:
    QStringList& m_log;
    TF1Book m_book;
    // Must follow m_book, on which it is built.
    Report m_report{m_book};
};

class ReportWriterTest : public ::testing::Test {
protected:
    MemoryDataset m_data{
        {makeField("JMENO", FieldType::String, 12), makeField("CASTKA", FieldType::Float, 9)},
        {{QStringLiteral("a"), 1.0}, {QStringLiteral("b"), 2.0}, {QStringLiteral("c"), 3.0}}};
    ScriptedDialogs m_dialogs;
    ProgressLog m_progress;
    QStringList m_log;
    // The writer gets its viewer from this factory. The "created" entry shows when, and whether,
    // the writer asked for one.
    ReportWriter m_writer{m_progress, [this] {
                              m_log << QStringLiteral("created");
                              return std::make_unique<TestViewer>(m_log);
                          }};
};

TEST_F(ReportWriterTest, AnsweredYesBuildsShowsAndReturnsToTheRecord) {
    // Rows count from 0 here, so this is the last of three. Writing walks through the records, and
    // the writer has to come back to this row afterwards.
    m_data.moveTo(2);
    QSignalSpy moves(&m_data, &Dataset::recordMoved);
    m_dialogs.answer(Dialogs::Yes);
    m_writer.OpisVet(&m_data, QString(), QString());

    const auto shown = m_dialogs.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Opis vět"));
    EXPECT_EQ(shown[0].text, QStringLiteral("Chcete zobrazit v prohlížeči tyto data?"));
    EXPECT_EQ(shown[0].buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(shown[0].icon, Dialogs::Icon::Question);
    // The preselected button is No, so confirming without reading does not start the writing.
    EXPECT_EQ(shown[0].defaultButton, Dialogs::No);

    // ZapamatujSirky ran before showing: LastCol 2 gives entries 0..2.
    EXPECT_EQ(m_log, (QStringList{"created", "shown:ZuzAdeda-,Sklady,0,b,2", "destroyed"}));
    EXPECT_EQ(m_progress.calls,
              (QStringList{"show: Zapisuji  do prohlížeče ", "start:0/3", "hide"}));
    EXPECT_EQ(m_data.currentRow(), 2);
    EXPECT_FALSE(m_data.controlsDisabled());
}

// Neither a viewer nor the progress display may appear once the question is declined.
TEST_F(ReportWriterTest, AnythingButYesBuildsNothing) {
    m_dialogs.answer(Dialogs::No);
    m_writer.OpisVet(&m_data, QString(), QString());
    EXPECT_TRUE(m_log.isEmpty());
    EXPECT_TRUE(m_progress.calls.isEmpty());
}

TEST_F(ReportWriterTest, ClosedDatasetAsksNothing) {
    // A null dataset is accepted and ends the call before the question is asked.
    m_writer.OpisVet(nullptr, QString(), QString());
    EXPECT_TRUE(m_dialogs.shown().empty());
    EXPECT_TRUE(m_log.isEmpty());
}

TEST_F(ReportWriterTest, ErrorWhileWritingCleansUpAndGoesOn) {
    m_data.moveTo(1);
    // Row 2 counted from 0 is the third record, which is the 3 in the message.
    m_data.failAt(2);
    m_dialogs.answer(Dialogs::Yes);
    // A plain try block, because both the message and the state at the moment of catching are
    // checked.
    try {
        m_writer.OpisVet(&m_data, QStringLiteral("X"), QString());
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Chyba čtení věty 3"));
        // By the time the error leaves, everything is cleaned up.
        EXPECT_EQ(m_log, (QStringList{"created", "destroyed"}));
        EXPECT_EQ(m_progress.calls.last(), QStringLiteral("hide"));
        EXPECT_FALSE(m_data.controlsDisabled());
        EXPECT_EQ(m_data.currentRow(), 1);
    }
}

} // namespace
