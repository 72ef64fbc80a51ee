// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FormSestavaU.h"
#include "report/FormVysledekU.h"
#include "report/calculator/DesktopCalculator.h"

#include "sheet/TF1Book.h"
#include "support/IniFile.h"
#include "tests/report/calculator/VirtualDisplay.h"
#include "tests/testsupport/ScriptedDialogs.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

/// The viewer and galculator on a virtual X server: the calculator is started from the
/// viewer and the values sent from the totals dialog are read back from its display
/// (copied to the clipboard with Ctrl+C).
class CalculatorX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_display = new VirtualDisplay; }
    static void TearDownTestSuite() {
        delete s_display; // the calculator ends with its display
        s_display = nullptr;
    }

    void SetUp() override {
        if (!s_display->failure().isEmpty())
            GTEST_SKIP() << s_display->failure().toStdString();
        const QString galculator = QStandardPaths::findExecutable(QStringLiteral("galculator"));
        if (galculator.isEmpty())
            GTEST_SKIP() << "galculator is not installed";
        // galculator alone on PATH: the viewer starts it rather than another calculator.
        const QString bin = TestEnvironment::freshDir(QStringLiteral("bin"));
        ASSERT_TRUE(QFile::link(galculator, bin + QStringLiteral("/galculator")));
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin));
        IniFile(QStringLiteral("Aliasy.ini"))
            .writeString(QStringLiteral("Aliasy"), QStringLiteral("GLOBAL"),
                         TestEnvironment::freshDir(QStringLiteral("global")));
        m_form = std::make_unique<TFormSestava>();
        TF1Book& c1 = *m_form->c1;
        const double values[][2] = {{-20, 1}, {7.5, 1}, {0, 0}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                c1.SetCellNumber(r + 1, c + 1, values[r][c]);
    }
    void TearDown() override {
        if (!m_path.isNull())
            qputenv("PATH", m_path);
    }

    /// Opens the totals of the selection and presses the send button beside a field
    /// (none: checks the buttons are disabled and cancels).
    void sendFromTotals(int row1, int col1, int row2, int col2, const char* button) {
        m_form->c1->SetSelection(row1, col1, row2, col2);
        m_dialogs.answerDialog([button](QDialog& d) {
            auto& totals = static_cast<TFormVysledek&>(d);
            if (!button) {
                EXPECT_FALSE(totals.SBSum->isEnabled());
                return int(QDialog::Rejected);
            }
            auto* send = totals.findChild<QToolButton*>(QString::fromLatin1(button));
            EXPECT_TRUE(send->isEnabled());
            send->click();
            return totals.result();
        });
        m_form->SBSumaClick();
    }

    /// What the calculator's display shows, read until it reads as expected (or 5 s).
    static QString display(const DesktopCalculator::Window& window, const QString& expected) {
        QString shown;
        QElapsedTimer waited;
        waited.start();
        do {
            DesktopCalculator::press(window, {QStringLiteral("ctrl+c")});
            shown = VirtualDisplay::clipboardText();
            if (shown == expected)
                break;
            QThread::msleep(100);
        } while (waited.elapsed() < 5000);
        return shown;
    }

    static VirtualDisplay* s_display;
    QByteArray m_path;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<TFormSestava> m_form;
};

VirtualDisplay* CalculatorX11Test::s_display = nullptr;

TEST_F(CalculatorX11Test, StartedFromTheViewerAndGivenTheValuesOfTheTotals) {
    ASSERT_FALSE(DesktopCalculator::find());
    sendFromTotals(1, 1, 2, 1, nullptr); // no calculator runs: nothing to send to

    m_form->SBKalkulClick();
    DesktopCalculator::Window window;
    QElapsedTimer waited;
    waited.start();
    while (!(window = DesktopCalculator::find()) && waited.elapsed() < 20000)
        QThread::msleep(100);
    ASSERT_TRUE(window) << "galculator did not show its window";
    EXPECT_EQ(window.program->executable, QStringLiteral("galculator"));

    // The user has begun "5 +": the sum -20 + 7.5 goes in as the second operand.
    DesktopCalculator::press(
        window, {QStringLiteral("Escape"), QStringLiteral("5"), QStringLiteral("plus")});
    sendFromTotals(1, 1, 2, 1, "SBSum");
    EXPECT_EQ(display(window, QStringLiteral("-12.5")), QStringLiteral("-12.5"));
    DesktopCalculator::press(window, {QStringLiteral("equal")});
    EXPECT_EQ(display(window, QStringLiteral("-7.5")), QStringLiteral("-7.5"));

    // The average of 1, 1 and 0 shows cut to two decimals: 0,66 is typed.
    sendFromTotals(1, 2, 3, 2, "SBPru");
    EXPECT_EQ(display(window, QStringLiteral("0.66")), QStringLiteral("0.66"));

    // A running calculator is brought to the front; no second one is started.
    m_form->SBKalkulClick();
    EXPECT_EQ(DesktopCalculator::find().id, window.id);
    EXPECT_TRUE(m_dialogs.shown().size() == 3u);
}

} // namespace
