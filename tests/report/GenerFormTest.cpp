// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Gener_Form.h"

#include "report/AnimacePrubehu.h"
#include "report/GenerPrubeh.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(TGener_F, ShownWithTitleEstimatesAndCancelAfterTheFirstStep) {
    GenerPrubeh prubeh;
    prubeh.UkazPrubeh(QStringLiteral(" Zapisuji  do prohlížeče "), false);
    TGener_F* okno = prubeh.okno();
    ASSERT_TRUE(okno);
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(okno->Cin->text(), QStringLiteral(" Zapisuji  do prohlížeče "));
    EXPECT_TRUE(okno->Animace->bezi());
    EXPECT_TRUE(okno->Cin2->isHidden());

    prubeh.ZacniPrubeh(0, 3);
    EXPECT_EQ(okno->height(), 201);
    EXPECT_EQ(okno->Panel1->height(), 199);
    EXPECT_EQ(okno->Gauge->maximum(), 3);
    EXPECT_TRUE(okno->BitBtn1->isHidden());
    EXPECT_EQ(okno->LB_Zac->text(), QStringLiteral("Čas celkem (odhadem):"));

    EXPECT_TRUE(prubeh.KrokPrubehu());
    EXPECT_FALSE(okno->BitBtn1->isHidden());
    EXPECT_EQ(okno->BitBtn1->text(), QStringLiteral("&Přerušit"));
    EXPECT_EQ(okno->BitBtn1->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(okno->odhad().pozice(), 1);
    QTest::mouseClick(okno->BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(prubeh.KrokPrubehu());

    prubeh.UkazPrubeh(QString(), true);
    EXPECT_EQ(prubeh.okno(), nullptr);
    EXPECT_TRUE(prubeh.KrokPrubehu()); // no window: go on
}

TEST(TGener_F, WithoutEstimatesTheWindowIsShortUntilCancelIsAllowed) {
    TGener_F okno;
    okno.NastavTitulek(QString());
    EXPECT_EQ(okno.Cin->text(), QStringLiteral("Připravuji sestavu..."));
    okno.ZacniPrubeh(0, -5);
    EXPECT_EQ(okno.height(), 115);
    EXPECT_EQ(okno.Gauge->maximum(), 0);
    okno.NastavOtazku(QString());
    okno.KrokPrubehu();
    EXPECT_TRUE(okno.BitBtn1->isHidden()); // no question: no cancel button
}

} // namespace
