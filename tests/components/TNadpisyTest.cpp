// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/KvPictures.h"
#include "components/TKvSpeed.h"
#include "components/TKvTlacitko.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks how a button takes its caption, picture and hint from a chosen kind. A change of kind
// takes effect only when the old or the new kind is aNic, so the tests pass through aNic before
// each kind they want accepted. setATitulek is exercised on real buttons, while captionChange is
// asked directly for the values belonging to a kind. The last tests press a button by its access
// key and paint each picture to see that something is drawn.
TEST(TNadpisy, NewButtons) {
    TKvSpeed speed;
    TKvTlacitko button;
    EXPECT_EQ(speed.text(), "");
    EXPECT_EQ(button.text(), "");
    EXPECT_EQ(speed.size(), QSize(72, 24));
    EXPECT_EQ(button.size(), QSize(72, 32));
    EXPECT_EQ(speed.sizeHint().height(), 24);
    button.setText("Zavřít sestavu a uložit do historie");
    EXPECT_GT(button.sizeHint().width(), 72);
    EXPECT_EQ(button.sizeHint().height(), 32);
    for (KvSpeedButton* b :
         {static_cast<KvSpeedButton*>(&speed), static_cast<KvSpeedButton*>(&button)}) {
        EXPECT_TRUE(b->autoRaise());
        // A new button reports tOK although it has no caption, picture or hint of that kind, so
        // the kind alone does not tell what the button shows.
        EXPECT_EQ(b->ATitulek(), TNadpisy::tOK);
        EXPECT_TRUE(b->icon().isNull());
        EXPECT_EQ(b->toolTip(), "");
    }
}

TEST(TNadpisy, KindIsChosenOnceFromNothing) {
    TKvSpeed b;
    b.setText("Vlastní");
    b.setATitulek(TNadpisy::tStorno); // neither kind is aNic: nothing happens
    EXPECT_EQ(b.ATitulek(), TNadpisy::tOK);
    EXPECT_EQ(b.text(), "Vlastní");

    b.setATitulek(TNadpisy::aNic);
    EXPECT_EQ(b.text(), "");
    // Accepted now because the current kind is aNic; the same call was ignored while the kind was
    // tOK.
    b.setATitulek(TNadpisy::tStorno);
    EXPECT_EQ(b.ATitulek(), TNadpisy::tStorno);
    EXPECT_EQ(b.text(), "&Storno");
    EXPECT_EQ(b.picture(), "tStorno");
    EXPECT_FALSE(b.icon().isNull());
    // This kind has no hint text, so showing hints stays off.
    EXPECT_FALSE(b.ShowHint());
    EXPECT_EQ(b.toolTip(), "");
}

TEST(TNadpisy, NothingEmptiesCaptionAndHintButKeepsThePicture) {
    TKvTlacitko b;
    b.setATitulek(TNadpisy::aNic);
    b.setATitulek(TNadpisy::tVytvorit);
    EXPECT_EQ(b.toolTip(), "Vytvoření sestavy");
    // Ignored, since neither tVytvorit nor tKonec is aNic: the caption stays "&Vytvořit".
    b.setATitulek(TNadpisy::tKonec);
    EXPECT_EQ(b.text(), "&Vytvořit");

    b.setATitulek(TNadpisy::aNic);
    EXPECT_EQ(b.text(), "");
    EXPECT_EQ(b.Hint(), "");
    EXPECT_EQ(b.toolTip(), "");
    // The old picture stays on the button until the next accepted kind brings its own, as tKonec
    // does below.
    EXPECT_EQ(b.picture(), "tVytvorit");

    b.setATitulek(TNadpisy::tKonec);
    EXPECT_EQ(b.text(), "&Konec");
    EXPECT_TRUE(b.ShowHint());
    EXPECT_EQ(b.toolTip(), "Ukončení práce");
    EXPECT_EQ(b.picture(), "tKonec");
}

TEST(TNadpisy, OwnKindKeepsWhatTheButtonHas) {
    TKvSpeed b;
    b.setText("Pokračovat v prohlížení");
    b.setHint("Moje");
    b.setShowHint(true);
    b.setATitulek(TNadpisy::aNic);
    // The caption and hint are given after aNic, which would have emptied them; tVlastni then
    // leaves the caption alone.
    b.setText("Zavřít a &uložit");
    b.setHint("Uložit záznam");
    b.setATitulek(TNadpisy::tVlastni);
    EXPECT_EQ(b.ATitulek(), TNadpisy::tVlastni);
    EXPECT_EQ(b.text(), "Zavřít a &uložit");
    // The hint set just above does not appear: the showing turned on at the start does not survive
    // the two changes of kind.
    EXPECT_EQ(b.toolTip(), "");
    // A button of its own kind is no exception: without aNic in between, tOK is refused.
    b.setATitulek(TNadpisy::tOK);
    EXPECT_EQ(b.ATitulek(), TNadpisy::tVlastni);
}

TEST(TNadpisy, CaptionsPicturesAndHints) {
    struct Case {
        TNadpisy kind;
        const char* caption;
        const char* picture;
        const char* hint;
    };
    const Case cases[] = {
        {TNadpisy::tOK, "&OK", "tOK", ""},
        {TNadpisy::tZavrit, "&Zavřít", "tZavrit", ""},
        {TNadpisy::tNahled, "Náh&led", "tNahled", "Náhled na setavu"},
        {TNadpisy::tRada, "Řa&da", "tRada", "Výběr řady dokladů"},
        {TNadpisy::tTisk, "&Tisk", "tTisk", ""},
        {TNadpisy::tSestavy, "Sestava", "tNahled", "Sestava dokladů"},
        {TNadpisy::tSkokNa, "Skok na", "tHled", "Přesun na určitý doklad"},
        {TNadpisy::tF2, "F2 Uložit", "tUlozit", "Uložit záznam"},
        {TNadpisy::tF3, "F3 Přerušit", "tPrerusit", "Přerušit editaci"},
        {TNadpisy::tKalkul, "Kalkulačka", "tKalkulacka", "Zobrazení kalkulačky"},
        {TNadpisy::tPanylek, "Panel", "tPanel", "Panel pro zobrazení podrobností"},
        {TNadpisy::tMinule, "Minulé", "tMinuly", "Minulé hodnoty"},
    };
    for (const Case& c : cases) {
        // Starting from aNic makes each kind acceptable, so the result carries the full set of
        // values for the kind.
        const CaptionChange z = captionChange(TNadpisy::aNic, c.kind);
        EXPECT_EQ(z.kind, c.kind);
        EXPECT_EQ(z.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(z.picture, QString::fromUtf8(c.picture));
        EXPECT_EQ(z.hint, QString::fromUtf8(c.hint));
        // Showing is on exactly when the hint has text; the test is on the first character, which
        // is the terminator in an empty string.
        EXPECT_EQ(z.showHint, *c.hint != 0) << c.caption;
    }
    // The numbers are fixed here because kinds are also made from plain integers, as the picture
    // test does when it counts up to tMinule.
    EXPECT_EQ(static_cast<int>(TNadpisy::aNic), 30);
    EXPECT_EQ(static_cast<int>(TNadpisy::tMinule), 32);
}

TEST(TNadpisy, AccessKeyPressesTheButton) {
    QWidget window;
    TKvSpeed b(&window);
    b.setATitulek(TNadpisy::aNic);
    b.setATitulek(TNadpisy::tStorno);
    int clicks = 0;
    QObject::connect(&b, &QToolButton::clicked, [&] { ++clicks; });
    window.show();
    // Qt matches shortcuts only in the active window, so the window must be active before Alt+S is
    // sent. The key goes to the window, not to the button; the "&S" in the caption links the two.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    // An access key presses the button visibly: the click comes a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }, 2000));
}

TEST(KvPictures, EveryKindHasAPictureThatPaints) {
    for (int k = 0; k <= static_cast<int>(TNadpisy::tMinule); ++k) {
        const CaptionChange z = captionChange(TNadpisy::aNic, static_cast<TNadpisy>(k));
        // The picture is optional: a change without one leaves nothing to look up.
        if (z.picture) {
            EXPECT_TRUE(KvPictures::names().contains(*z.picture)) << z.picture->toStdString();
        }
    }
    EXPECT_TRUE(KvPictures::picture("tNeznamy").isNull());
    for (const QString& name : KvPictures::names()) {
        const QImage image = KvPictures::picture(name).pixmap(QSize(32, 32)).toImage();
        // Counts pixels that are not fully transparent. For a 32 x 32 image the count must lie
        // above 40 and below 921 (1024 * 9 / 10), which rules out both an empty picture and a
        // filled square.
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        // A drawing on a clear ground: the corner stays transparent.
        EXPECT_GT(painted, 40) << name.toStdString();
        EXPECT_LT(painted, 32 * 32 * 9 / 10) << name.toStdString();
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << name.toStdString();
    }
}

} // namespace
