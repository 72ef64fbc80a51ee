// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/KvelinEdit.h"
#include "tests/testsupport/ScriptedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

/// A dialog with two fields and the buttons "OK - F2" and "Storno - F3", shown and active.
struct KeyDialog {
    // The member initialisers below have already built the widgets when this body runs, so it only
    // lays them out, connects them and brings the dialog to the front.
    KeyDialog() {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{height, text, ok, storno})
            layout->addWidget(w);
        // Counting the click before accepting lets a test tell a real press of OK from any other
        // way of closing the dialog as accepted.
        QObject::connect(ok, &QPushButton::clicked, &dialog, [this] {
            ++okClicks;
            dialog.accept();
        });
        QObject::connect(storno, &QPushButton::clicked, &dialog, &QDialog::reject);
        keys->setF2Button(ok);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // Focus can only be checked in an active window. A fatal assertion cannot be used in a
        // constructor, so a timeout is recorded as a failure and the test runs on.
        if (!QTest::qWaitForWindowActive(&dialog))
            ADD_FAILURE() << "the dialog did not become active";
        height->setFocus(Qt::OtherFocusReason);
    }
    QWidget* focus() const { return QApplication::focusWidget(); }

    // Must stay the first member: members are initialised in order of declaration, and each widget
    // below takes the dialog as its parent.
    QDialog dialog;
    TKvReal* height = new TKvReal(&dialog);
    TKvEdit* text = new TKvEdit(&dialog);
    QPushButton* ok = new QPushButton("OK - F2", &dialog);
    QPushButton* storno = new QPushButton("Storno - F3", &dialog);
    DialogKeys* keys = new DialogKeys(dialog);
    int okClicks = 0;
};

TEST(DialogKeys, EnterAndArrowsMoveTheFocus) {
    KeyDialog d;
    QTest::keyClick(d.height, Qt::Key_Return);
    EXPECT_EQ(d.focus(), d.text);
    QTest::keyClick(d.text, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(d.focus(), d.height);
    QTest::keyClick(d.height, Qt::Key_Down); // arrows are off
    EXPECT_EQ(d.focus(), d.height);

    d.keys->setArrows(true);
    QTest::keyClick(d.height, Qt::Key_Down);
    EXPECT_EQ(d.focus(), d.text);
    QTest::keyClick(d.text, Qt::Key_Up);
    EXPECT_EQ(d.focus(), d.height);

    // With the switch off, Shift+Enter moves forward like plain Enter, so the focus goes from the
    // first field to the second, not back.
    d.keys->setShiftEnterBack(false);
    QTest::keyClick(d.height, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(d.focus(), d.text);
    // A push button in a QDialog is pressed by an Enter nobody handles, so the zero shows that the
    // keys were used up for moving.
    EXPECT_EQ(d.okClicks, 0);
    EXPECT_TRUE(d.dialog.isVisible());
}

TEST(DialogKeys, F3Cancels) {
    KeyDialog d;
    QTest::keyClick(d.height, Qt::Key_F3);
    EXPECT_EQ(d.dialog.result(), QDialog::Rejected);
    // Rejected is also the result of a dialog that has not finished yet, so the visibility is what
    // proves that F3 closed it.
    EXPECT_FALSE(d.dialog.isVisible());
}

TEST(DialogKeys, F2FinishesTheFieldThenPressesOk) {
    KeyDialog d;
    // With two places the typed "12.5" becomes "12,5" through the key filter and "12,50" once the
    // field is finished. F2 must do that finishing itself, as the focus was never moved by the
    // test.
    d.height->setDecimalPlaces(2);
    d.height->selectAll();
    QTest::keyClicks(d.height, "12.5");
    QTest::keyClick(d.height, Qt::Key_F2);
    EXPECT_EQ(d.height->text(), "12,50");
    EXPECT_EQ(d.okClicks, 1);
    EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
}

TEST(DialogKeys, F2DoesNothingWhileOkIsDisabled) {
    KeyDialog d;
    d.ok->setEnabled(false);
    QTest::keyClick(d.height, Qt::Key_F2);
    EXPECT_EQ(d.okClicks, 0);
    // The focus staying put shows that a disabled button stops F2 before the field is left.
    EXPECT_EQ(d.focus(), d.height);
}

TEST(DialogKeys, F2WithASpeedButtonMovesOnThenPresses) {
    ScriptedDialogs dialogs;
    KeyDialog d;
    auto* tlOk = new TKvSpeed(&d.dialog);
    // Needed because the dialog is already visible: a child added later stays hidden until shown.
    tlOk->show();
    int clicks = 0;
    QObject::connect(tlOk, &QToolButton::clicked, [&] { ++clicks; });
    d.keys->setF2Button(tlOk);
    // A lone minus is no number, so leaving the field brings up one message box. The press still
    // follows once it is answered: one box, focus on the next field, one click.
    QTest::keyClick(d.height, Qt::Key_Minus);
    dialogs.answer(Dialogs::Ok); // the field left is checked first
    QTest::keyClick(d.height, Qt::Key_F2);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(d.focus(), d.text);
    EXPECT_EQ(clicks, 1);
}

TEST(DialogKeys, OtherWindowsAreLeftAlone) {
    KeyDialog d;
    QWidget other;
    auto* edit = new TKvEdit(&other);
    // Sent straight to the edit, since its window is never shown and has no focus. F3 would cancel
    // the dialog if keys meant for other windows were taken too.
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(edit, &f3);
    EXPECT_TRUE(d.dialog.isVisible());
}

} // namespace
