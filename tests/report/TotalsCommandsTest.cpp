// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FormSestavaU.h"
#include "report/FormVysledekU.h"

#include "components/TKvReal.h"
#include "sheet/TF1Book.h"
#include "support/IniFile.h"
#include "tests/testsupport/ScriptedDialogs.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QFile>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

/// A viewer with numbers and a text; no X11 display, so no calculator can be reached (the
/// test program runs on the offscreen platform).
class TotalsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // DISPLAY is saved and cleared before the form is built. The environment belongs to the
        // whole process, so TearDown has to put it back for the tests that run later.
        m_display = qgetenv("DISPLAY");
        qunsetenv("DISPLAY");
        IniFile(QStringLiteral("Aliasy.ini"))
            .writeString(QStringLiteral("Aliasy"), QStringLiteral("GLOBAL"),
                         TestEnvironment::freshDir(QStringLiteral("global")));
        m_form = std::make_unique<TFormSestava>();
        // Column 1 gets the numbers 1 and 2 and the text "5", column 2 the numbers 1, 1 and 0. The
        // text looks like a number on purpose: it shows that totals go by the type of a cell.
        TF1Book& c1 = *m_form->c1;
        c1.SetCellNumber(1, 1, 1);
        c1.SetCellNumber(2, 1, 2);
        c1.SetCellText(3, 1, QStringLiteral("5"));
        c1.SetCellNumber(1, 2, 1);
        c1.SetCellNumber(2, 2, 1);
        c1.SetCellNumber(3, 2, 0);
    }
    void TearDown() override {
        // An empty saved value means there was nothing to restore, so the variable stays unset.
        if (!m_display.isEmpty())
            qputenv("DISPLAY", m_display);
    }

    /// The five fields of the totals of a selection, as shown.
    QStringList totalsOf(int row1, int col1, int row2, int col2) {
        m_form->c1->SetSelection(row1, col1, row2, col2);
        QStringList shown;
        // The answer has to be queued before SBSumaClick, which opens the dialog and runs it.
        // Capturing the local list by reference works because the dialog is over before the list
        // is returned.
        m_dialogs.answerDialog([&shown](QDialog& d) {
            auto& t = static_cast<TFormVysledek&>(d);
            EXPECT_EQ(t.windowTitle(), QStringLiteral("Výsledek "));
            // Count, sum, average, maximum, minimum: the expected lists in the tests depend on
            // this order.
            for (TKvReal* field : {t.Epoc, t.Esum, t.Epru, t.Emax, t.Emin}) {
                shown << field->text();
                EXPECT_TRUE(field->isReadOnly());
            }
            for (QToolButton* send : {t.SBPoc, t.SBSum, t.SBPru, t.SBMax, t.SBMin}) {
                EXPECT_FALSE(send->isEnabled()) << "no calculator to send to";
                EXPECT_EQ(send->toolTip(), QStringLiteral("Pošli hodnotu do kalkulačky"));
            }
            return int(QDialog::Rejected);
        });
        m_form->SBSumaClick();
        return shown;
    }

    QByteArray m_display;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<TFormSestava> m_form;
};

TEST_F(TotalsCommandsTest, CountSumAverageMaximumMinimumInTheRegionalFormat) {
    // The text "5" is left out: two numbers, sum 3, average 3 / 2 = 1.5.
    EXPECT_EQ(totalsOf(1, 1, 3, 1), (QStringList{"2,00", "3,00", "1,50", "2,00", "1,00"}));
    // 0.6667 is shown cut, not rounded.
    EXPECT_EQ(totalsOf(1, 2, 3, 2), (QStringList{"3,00", "2,00", "0,66", "1,00", "0,00"}));
    // Rows 3 to 9 hold no number, only the text. The average is then shown as zero, with no
    // division by the count of 0.
    EXPECT_EQ(totalsOf(3, 1, 9, 1), (QStringList{"0,00", "0,00", "0,00", "0,00", "0,00"}));
    // Whole columns: the used rows, the same results.
    EXPECT_EQ(totalsOf(1, 1, 65536, 1), (QStringList{"2,00", "3,00", "1,50", "2,00", "1,00"}));
}

TEST_F(TotalsCommandsTest, SendingTakesTheTextOfTheFieldBesideTheButton) {
    TFormVysledek dialog;
    dialog.Epru->setText(QStringLiteral("-0,66"));
    // A different value in a neighbouring field would reveal a button wired to the wrong one.
    dialog.Emax->setText(QStringLiteral("2,00"));
    // click() does nothing on a disabled button, so the accepted result also shows that a dialog
    // built on its own has this button enabled.
    dialog.SBPru->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.TextProKalkulacku, QStringLiteral("-0,66"));
}

TEST_F(TotalsCommandsTest, WithoutACalculatorInstalledTheCalculatorCommandSaysSo) {
    const QByteArray path = qgetenv("PATH");
    // With an empty directory as the whole PATH, no calculator program can be found.
    qputenv("PATH", QFile::encodeName(TestEnvironment::freshDir(QStringLiteral("nobin"))));
    m_dialogs.answer(Dialogs::Ok);
    m_form->SBKalkulClick();
    // PATH is restored before the ASSERT below, which leaves the test at once when it fails.
    qputenv("PATH", path);
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_TRUE(m_dialogs.shown()[0].text.startsWith(QStringLiteral("Kalkulačku se nepodařilo")));
}

} // namespace
