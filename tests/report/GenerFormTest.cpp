// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Gener_Form.h"

#include "report/ProgressAnimation.h"
#include "report/WindowProgress.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks the progress window along the two ways it is driven. The first test goes through
// WindowProgress, which creates the window, starts a count, steps it and takes it away again. The
// second works a TGener_F directly, with an empty title, no estimates and no cancel question. The
// calls follow the order of a real run: show, start with a count, then step, where a step's return
// value tells the caller whether to go on.
TEST(TGener_F, ShownWithTitleEstimatesAndCancelAfterTheFirstStep) {
    WindowProgress progress;
    progress.UkazPrubeh(QStringLiteral(" Zapisuji  do prohlížeče "), false);
    TGener_F* window = progress.window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Cin->text(), QStringLiteral(" Zapisuji  do prohlížeče "));
    EXPECT_TRUE(window->Animace->running());
    EXPECT_TRUE(window->Cin2->isHidden());

    progress.ZacniPrubeh(0, 3);
    EXPECT_EQ(window->height(), 201);
    EXPECT_EQ(window->Panel1->height(), 199);
    EXPECT_EQ(window->Gauge->maximum(), 3);
    EXPECT_TRUE(window->BitBtn1->isHidden());
    EXPECT_EQ(window->LB_Zac->text(), QStringLiteral("Čas celkem (odhadem):"));

    EXPECT_TRUE(progress.KrokPrubehu());
    EXPECT_FALSE(window->BitBtn1->isHidden());
    EXPECT_EQ(window->BitBtn1->text(), QStringLiteral("&Přerušit"));
    EXPECT_EQ(window->BitBtn1->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(window->estimate().position(), 1);
    // The click itself stops nothing: the step after it returns false, and that is how the caller
    // learns of the cancel.
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(progress.KrokPrubehu());

    progress.UkazPrubeh(QString(), true);
    EXPECT_EQ(progress.window(), nullptr);
    EXPECT_TRUE(progress.KrokPrubehu()); // no window: go on
}

TEST(TGener_F, WithoutEstimatesTheWindowIsShortUntilCancelIsAllowed) {
    TGener_F window;
    window.setTitle(QString());
    EXPECT_EQ(window.Cin->text(), QStringLiteral("Připravuji sestavu..."));
    // A negative count is passed on purpose: the gauge must end with a maximum of 0, not -5.
    window.ZacniPrubeh(0, -5);
    EXPECT_EQ(window.height(), 115);
    EXPECT_EQ(window.Gauge->maximum(), 0);
    window.setCancelQuestion(QString());
    window.KrokPrubehu();
    EXPECT_TRUE(window.BitBtn1->isHidden()); // no question: no cancel button
}

} // namespace
