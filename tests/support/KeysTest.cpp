// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Keys.h"
#include "tests/testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// Checks the question boxes PotvrdKlavesu shows for a key name, and the small predicates that
// recognise single keys. ScriptedDialogs stands in for the user: it is given the answer beforehand
// and records each box, so text, caption, buttons, icon and default can be compared afterwards.
TEST(Keys, KeyedQuestions) {
    struct Case {
        const char* key;
        const char* text;
        const char* caption;
        Dialogs::Buttons buttons;
        Dialogs::Icon icon;
        Dialogs::Result defaultButton;
        // Kept apart from the default button: F6 defaults to Yes but is answered No, and F7 the
        // other way round, so returning the default would fail.
        Dialogs::Result answer;
    };
    const Case cases[] = {
        {"f2", "Opravdu si přejete uložit změny?", "Dotaz", Dialogs::Buttons::YesNo,
         Dialogs::Icon::Question, Dialogs::Yes, Dialogs::Yes},
        {"f3", "Opravdu si přejete stornovat změny a přerušit editaci?", "Dotaz",
         Dialogs::Buttons::YesNo, Dialogs::Icon::Question, Dialogs::No, Dialogs::No},
        {"F5", "Opravdu chcete smazat aktuální řádek?", "Dotaz", Dialogs::Buttons::YesNo,
         Dialogs::Icon::Question, Dialogs::Yes, Dialogs::Yes},
        {"F6", "Opravdu si přejete uložit změny a pokračovat dalším dokladem?", "Dotaz",
         Dialogs::Buttons::YesNo, Dialogs::Icon::Question, Dialogs::Yes, Dialogs::No},
        {"F7", "Opravdu si přejete stornovat změny, přerušit editaci? a pokračovat dalším dokladem",
         "Dotaz", Dialogs::Buttons::YesNo, Dialogs::Icon::Question, Dialogs::No, Dialogs::Yes},
        {"str", "Strukrura dat byla úspěšně prověřena", "Informace", Dialogs::Buttons::Ok,
         Dialogs::Icon::Information, Dialogs::Ok, Dialogs::Ok},
    };
    for (const Case& c : cases) {
        // A new script for each case keeps shown() down to the one box of this key.
        ScriptedDialogs dialogs;
        dialogs.answer(c.answer);
        EXPECT_EQ(PotvrdKlavesu(QString::fromUtf8(c.key)), c.answer) << c.key;
        // Must be an ASSERT, since the next line takes element 0.
        ASSERT_EQ(dialogs.shown().size(), 1u);
        const auto& box = dialogs.shown()[0];
        EXPECT_EQ(box.text, QString::fromUtf8(c.text));
        EXPECT_EQ(box.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(box.buttons, c.buttons);
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.defaultButton, c.defaultButton);
    }
}

TEST(Keys, UnknownKeyShowsNothing) {
    ScriptedDialogs dialogs;
    EXPECT_EQ(PotvrdKlavesu(QStringLiteral("F4")), 0);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST(Keys, KeyTests) {
    EXPECT_TRUE(JeMezernik(Qt::Key_Space));
    // Shift held along with Alt does not matter, but Control in place of Alt does.
    EXPECT_TRUE(JeAltH(Qt::Key_H, Qt::AltModifier | Qt::ShiftModifier));
    EXPECT_FALSE(JeAltH(Qt::Key_H, Qt::ControlModifier));
    EXPECT_TRUE(JeEscape(Qt::Key_Escape));
    EXPECT_TRUE(JeEnter(Qt::Key_Return));
    // Qt reports the main key as Key_Return and the keypad one as Key_Enter; both have to count.
    EXPECT_TRUE(JeEnter(Qt::Key_Enter));
    EXPECT_FALSE(JeEnter(Qt::Key_Space));
}

} // namespace
