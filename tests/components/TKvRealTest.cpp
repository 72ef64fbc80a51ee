// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/TKvReal.h"
#include "components/ConversionError.h"
#include "tests/components/FocusWindow.h"
#include "tests/testsupport/ScriptedDialogs.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// Drives the real-number field through simulated key presses, direct setter calls and focus
// changes, then checks the text it shows and the values it gives back. Text enters by typing, by
// setText or through the value setters; Castka and CeleCislo convert it and also rewrite what the
// field shows, so the order of reads and text checks matters. Tests about entering and leaving put
// the field in a FocusWindow, with ScriptedDialogs standing by where an error box is at stake.
QColor background(const QWidget& w) {
    return w.palette().color(QPalette::Base);
}

TEST(TKvReal, NewField) {
    TKvReal field;
    EXPECT_EQ(field.text(), "0");
    EXPECT_EQ(field.size(), QSize(105, 21));
    EXPECT_EQ(field.DecimalPlaces(), 0);
    EXPECT_TRUE(field.DorovnavatNuly());
}

TEST(TKvReal, TypingKeepsOnlyNumberCharacters) {
    struct Case {
        int decimalPlaces;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {2, "12.5", "12,5"},  // the full stop enters the Czech separator
        {2, "1,2.3", "1,23"}, // a second separator is refused
        {0, "12.5", "125"},   // no separator at all without decimals
        {0, "5-3-", "5-3"},   // one minus, at any place
        {2, "a1b 2+", "12"},
    };
    for (const Case& c : cases) {
        TKvReal field;
        field.setDecimalPlaces(c.decimalPlaces);
        // Clearing has to follow setDecimalPlaces, which itself writes a normalised zero such as
        // "0,00"; in the other order the typed characters would join those zeros.
        field.clear();
        QTest::keyClicks(&field, QString::fromUtf8(c.typed));
        EXPECT_EQ(field.text(), QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST(TKvReal, MinusOverASelectedMinusIsRefused) {
    TKvReal field;
    field.setText("-5");
    field.selectAll();
    // The key would replace the whole selection, yet it is refused because the text already holds
    // a minus. The digit below does replace the selection.
    QTest::keyClick(&field, Qt::Key_Minus, Qt::NoModifier);
    EXPECT_EQ(field.text(), "-5");
    QTest::keyClick(&field, Qt::Key_7);
    EXPECT_EQ(field.text(), "7");
}

TEST(TKvReal, ShortcutCharactersAreRefusedEditingKeysAreNot) {
    QGuiApplication::clipboard()->setText("42");
    TKvReal field;
    field.setText("1");
    field.end(false);
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.text(), "1");
    QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(field.text(), "142");
    // Left puts the cursor between 4 and 2, so Backspace takes the 4 ("12") and leaves the cursor
    // after the 1, where Delete takes the 2.
    QTest::keyClick(&field, Qt::Key_Left);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "12");
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.text(), "1");
}

TEST(TKvReal, EnterIsNotTypedButReachesTheWindow) {
    TKvReal field;
    EXPECT_FALSE(sendEnter(field));
    EXPECT_EQ(field.text(), "0");
}

TEST(TKvReal, ReadOnlyTakesNoTypingButNormalises) {
    TKvReal field;
    field.setReadOnly(true);
    QTest::keyClicks(&field, "5");
    EXPECT_EQ(field.text(), "0");
    field.setText("3,75");
    // "3,75" was set while the field still had no decimals and was not cut, so setText alone does
    // not normalise.
    field.setDecimalPlaces(2);
    EXPECT_EQ(field.text(), "3,75");
}

TEST(TKvReal, WritingDecimalPlacesNormalisesAtOnce) {
    TKvReal field;
    field.setDecimalPlaces(2);
    EXPECT_EQ(field.text(), "0,00");
    field.setText("3,75");
    // Decimals are cut, not rounded: 3,75 becomes 3 and not 4.
    field.setDecimalPlaces(0);
    EXPECT_EQ(field.text(), "3");
    field.setDecimalPlaces(-3);
    EXPECT_EQ(field.DecimalPlaces(), 0);
}

TEST(TKvReal, ValuesInAndOut) {
    TKvReal field;
    field.setDecimalPlaces(2);
    // The count is in ten-thousandths: 12345000 / 10000 = 1234,50.
    field.NastavCastku(Amount::fromCount(12345000));
    EXPECT_EQ(field.text(), "1234,50");
    EXPECT_EQ(field.Castka().count(), 12345000);
    EXPECT_EQ(field.PocetDesetin(), 2);

    field.setText("   ");
    // Blank text counts as zero and raises no error; it is this read that turns the spaces into
    // "0,00".
    EXPECT_EQ(field.Castka().count(), 0);
    EXPECT_EQ(field.text(), "0,00");

    field.setText("-7,9");
    // The whole part is taken toward zero, so -7,9 gives -7, while the text keeps its fraction.
    EXPECT_EQ(field.CeleCislo(), -7);
    EXPECT_EQ(field.text(), "-7,90");

    field.setDecimalPlaces(0);
    field.NastavCeleCislo(25);
    EXPECT_EQ(field.text(), "25");
    field.NastavCeleCislo(-3);
    EXPECT_EQ(field.CeleCislo(), -3);

    field.setDecimalPlaces(4);
    field.setText("1 234,56789");
    EXPECT_EQ(field.Castka().count(), 12345678); // cut to four decimals, never rounded
}

TEST(TKvReal, TextThatIsNoNumberBecomesZero) {
    TKvReal field;
    for (const char* text : {"-", "5-", "1-2"}) {
        field.setText(text);
        EXPECT_THROW(field.Castka(), ConversionError) << text;
        EXPECT_EQ(field.text(), "0");
        // The failed read above has already put "0" in the field, which would convert without an
        // error, so the bad text is set again.
        field.setText(text);
        EXPECT_THROW(field.CeleCislo(), ConversionError) << text;
        EXPECT_EQ(field.text(), "0");
    }
    // A number too large is refused but kept for the user to correct.
    field.setText("99999999999999999");
    EXPECT_THROW(field.CeleCislo(), ConversionError);
    EXPECT_EQ(field.text(), "99999999999999999");
}

TEST(TKvReal, FocusColoursSelectionAndNormalisingOnExit) {
    FocusWindow<TKvReal> w;
    w.control->setDecimalPlaces(2);
    const QColor normal = background(*w.control);
    w.control->setText("5");
    w.enter();
    EXPECT_EQ(background(*w.control), QColor(Qt::cyan));
    EXPECT_EQ(w.control->selectedText(), "5");
    // Entering selected the old "5", so the typed characters replace it instead of following it.
    QTest::keyClicks(w.control, "7.5");
    w.leave();
    EXPECT_EQ(background(*w.control), normal);
    EXPECT_EQ(w.control->text(), "7,50");
}

TEST(TKvReal, LeavingAFieldThatIsNoNumberShowsTheError) {
    ScriptedDialogs dialogs;
    FocusWindow<TKvReal> w;
    w.enter();
    QTest::keyClick(w.control, Qt::Key_Minus);
    ASSERT_EQ(w.control->text(), "-");
    // The answer is queued beforehand because the box opens inside leave().
    dialogs.answer(Dialogs::Ok);
    w.leave();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "'-' není platné číslo");
    EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::Error);
    EXPECT_EQ(w.control->text(), "0");
}

TEST(TKvReal, WindowDeactivationIsNoExit) {
    ScriptedDialogs dialogs; // any box shown here fails the test
    FocusWindow<TKvReal> w;
    w.enter();
    QTest::keyClick(w.control, Qt::Key_Minus);
    // Sent by hand with the reason Qt gives when another window becomes active. Treated as a real
    // exit, it would convert the lone minus and raise the error box.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(w.control, &away);
    EXPECT_EQ(w.control->text(), "-");
    EXPECT_EQ(background(*w.control), QColor(Qt::cyan));
}

} // namespace
