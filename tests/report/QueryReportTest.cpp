// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/QueryReport.h"

#include "report/FormSestavaU.h"
#include "report/Gener_Form.h"
#include "report/SestavyUloz_Form.h"
#include "report/WindowProgress.h"
#include "report/writer/ReportWriter.h"

#include "components/TKvSpeed.h"
#include "components/query/TKvQuery.h"
#include "sheet/TF1Book.h"
#include "support/IniFile.h"
#include "tests/db/sql/SqlTestTables.h"
#include "tests/testsupport/MemoryDataset.h"
#include "tests/testsupport/ScriptedDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace SqlTest;

// Tests the road from a query's result to the report viewer. SetUp opens a query over a small
// customer table; the tests then write either that or an in-memory dataset, and the scripted
// dialogs answer the question asked first and take the place of the viewer's user. Checks made
// inside a dialog handler see the state while the viewer is open, and those after the call see
// what was cleaned up. Between them they cover a normal run, an error in the middle of writing and
// a cancel by the user.
class QueryReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString global = TestEnvironment::freshDir(QStringLiteral("global"));
        IniFile(QStringLiteral("Aliasy.ini"))
            .writeString(QStringLiteral("Aliasy"), QStringLiteral("GLOBAL"), global);
        m_dir = TestEnvironment::freshDir(QStringLiteral("data"));
        makeCustomers(m_dir);
        m_query.setDatabaseName(m_dir);
        m_query.setSQL({QStringLiteral("select * from ZAK.DBF order by ID")});
        m_query.Open();
    }
    // Searches the application's top-level widgets, because the progress window is created inside
    // the code under test and no pointer to it is handed out. Returns null when there is none.
    static TGener_F* progressWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<TGener_F*>(w))
                return window;
        return nullptr;
    }

    QString m_dir;
    TKvQuery m_query;
    ScriptedDialogs m_dialogs;
};

TEST_F(QueryReportTest, TheResultIsShownAsAReportAndClosed) {
    // The cursor is moved off the first record, so the check at the end can tell a restored
    // position from one left at either end by the writing.
    m_query.dataset()->moveTo(1);
    m_dialogs.answer(Dialogs::Yes);
    bool viewed = false;
    m_dialogs.answerDialog([&](QDialog& d) {
        auto& form = dynamic_cast<TFormSestava&>(d);
        EXPECT_EQ(TFormSestava::AktualniSestava(), &form);
        EXPECT_EQ(progressWindow(), nullptr); // gone before the viewer shows
        TF1Book& c1 = *form.c1;
        EXPECT_EQ(c1.CellText(4, 1), QStringLiteral("Počet vět   : 4"));
        EXPECT_EQ(c1.CellText(5, 2), QStringLiteral("JMENO"));
        EXPECT_EQ(c1.CellText(8, 3), QStringLiteral("Brno"));
        // Four records fill rows 6 to 9 under the field names in row 5, so the totals stand in row
        // 10 and add up D6:D9.
        EXPECT_EQ(c1.CellFormula(10, 4), QStringLiteral("SUM(D6:D9)"));
        EXPECT_TRUE(c1.EnableProtection());
        EXPECT_EQ(form.state().JmenoSestavy, QStringLiteral("ZuzAdeda-"));
        EXPECT_EQ(form.state().lastWidthIndex(), 4); // LastCol, as ZapamatujSirky remembers
        EXPECT_FALSE(form.pnlpredlohy->isHidden());
        EXPECT_TRUE(m_query.dataset()->controlsDisabled());
        // Queued from inside the viewer's handler, since the dialog it answers appears during
        // Konec1Click, while the viewer is still open.
        m_dialogs.answerDialog([](QDialog& q) {
            dynamic_cast<TSestavyUloz_F&>(q).KvSpeed1->click();
            return q.result();
        });
        form.Konec1Click();
        viewed = true;
        return form.result();
    });
    showQueryReport(m_query);
    // The checks above sit in a handler, so without this flag they would pass unnoticed if the
    // viewer never opened.
    EXPECT_TRUE(viewed);
    EXPECT_EQ(TFormSestava::AktualniSestava(), nullptr);
    EXPECT_EQ(m_query.dataset()->currentRow(), 1);
    EXPECT_FALSE(m_query.dataset()->controlsDisabled());
}

TEST_F(QueryReportTest, AnErrorWhileWritingLeavesNoWindowBehind) {
    MemoryDataset data({makeField("A", FieldType::String, 5)},
                       {{QStringLiteral("x")}, {QStringLiteral("y")}});
    data.failAt(1);
    m_dialogs.answer(Dialogs::Yes);
    WindowProgress progress;
    ReportWriter writer(progress, [] { return std::make_unique<TFormSestava>(); });
    // The error must reach the caller, and on the way out the progress window, the viewer and the
    // disabled controls all have to be released.
    EXPECT_THROW(writer.OpisVet(&data, QString(), QString()), Error);
    EXPECT_EQ(progressWindow(), nullptr);
    EXPECT_EQ(TFormSestava::AktualniSestava(), nullptr);
    EXPECT_FALSE(data.controlsDisabled());
}

TEST_F(QueryReportTest, CancelIsClickedWhileTheWriterIsBusy) {
    // Each record takes a millisecond, so the progress window lets input through
    // while they are written; the click stops the writer after a few of them.
    constexpr int Count = 2000;
    MemoryDataset data({makeField("N", FieldType::Float, 8)}, Count, [](qint64, int) {
        QThread::usleep(1000);
        return QVariant(1.0);
    });
    // A zero timer fires when events are next processed, which here happens inside the writer. If
    // no window were found then, nothing would be clicked and all 2000 records would be written,
    // failing the last check.
    QTimer::singleShot(0, [] {
        if (TGener_F* window = progressWindow())
            window->BitBtn1->click();
    });
    m_dialogs.answer(Dialogs::Yes);
    int written = 0;
    m_dialogs.answerDialog([&](QDialog& d) {
        TF1Book& c1 = *dynamic_cast<TFormSestava&>(d).c1;
        c1.SetSheet(1);
        // With 3 records, rows 6 to 8 are filled, the totals stand in row 9, and 9 - 6 gives 3.
        // The formula must then be SUM(A6:A8), so a cancelled report still gets totals over what
        // it holds.
        written = c1.LastRow() - 6; // records from row 6, then the totals row
        EXPECT_EQ(c1.CellFormula(written + 6, 1), QStringLiteral("SUM(A6:A%1)").arg(written + 5));
        // Each value is 1.0, so the sum equals the number of records written.
        EXPECT_DOUBLE_EQ(c1.CellNumber(written + 6, 1), written);
        return int(QDialog::Rejected);
    });
    WindowProgress progress;
    ReportWriter writer(progress, [] { return std::make_unique<TFormSestava>(); });
    writer.OpisVet(&data, QString(), QString());
    EXPECT_GT(written, 0);
    EXPECT_LT(written, Count);
}

} // namespace
