// SPDX-License-Identifier: GPL-3.0-or-later
// Runs under its own GuardedApplication (not the shared test main's QApplication).
#include "components/GuardedApplication.h"
#include "support/Error.h"
#include "tests/testsupport/ScriptedDialogs.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QPaintEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

/// A widget whose handlers fail: a user event with a standard or a foreign exception, and
/// painting once asked to.
class FailingWidget : public QWidget {
public:
    static constexpr QEvent::Type Standard = QEvent::User;
    static constexpr QEvent::Type Foreign = QEvent::Type(QEvent::User + 1);
    bool failPainting = false;

protected:
    bool event(QEvent* e) override {
        if (e->type() == Standard)
            throw Error(QStringLiteral("Sklad je prázdný."));
        if (e->type() == Foreign)
            throw 42;
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent*) override {
        if (failPainting)
            throw Error(QStringLiteral("Obrázek nelze nakreslit."));
    }
};

TEST(ApplicationGuard, AnExceptionEscapingAHandlerEndsInTheErrorBoxAndTheProgramGoesOn) {
    ScriptedDialogs dialogs;
    FailingWidget widget;
    dialogs.answer(Dialogs::Ok);
    dialogs.answer(Dialogs::Ok);
    QEvent standard(FailingWidget::Standard);
    EXPECT_FALSE(QApplication::sendEvent(&widget, &standard));
    QEvent foreign(FailingWidget::Foreign);
    EXPECT_FALSE(QApplication::sendEvent(&widget, &foreign));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Sklad je prázdný."));
    EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::Error);
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("Neznámá chyba."));

    // A failed painting is told after the painting, and the widget paints again afterwards.
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    widget.failPainting = true;
    dialogs.answer(Dialogs::Ok);
    widget.repaint();
    EXPECT_EQ(dialogs.shown().size(), 2u);
    QApplication::processEvents();
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[2].text, QStringLiteral("Obrázek nelze nakreslit."));
    widget.failPainting = false;
    widget.repaint();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.shown().size(), 3u);
}

} // namespace

int main(int argc, char** argv) {
    TestEnvironment::setUp();
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    GuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
