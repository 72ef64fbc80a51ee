// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/TKvEdit.h"
#include "components/TKvComboBox.h"
#include "components/TKvRadioGroup.h"
#include "tests/components/FocusWindow.h"

#include <QAbstractItemView>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Base is the palette role that text fields are filled with, so the colour changes on entry and
// exit can be read from it.
QColor background(const QWidget& w) {
    return w.palette().color(QPalette::Base);
}

TEST(TKvEdit, Defaults) {
    TKvEdit edit;
    EXPECT_EQ(edit.NaBarva(), QColor(Qt::cyan));
    // The colour for the field without focus starts out as whatever the palette holds, not as a
    // fixed one.
    EXPECT_EQ(edit.MimoBarva(), edit.palette().color(QPalette::Base));
    EXPECT_TRUE(edit.PrepBarvy());
    EXPECT_FALSE(edit.PrvniPis());
    EXPECT_FALSE(edit.HledatAltH());
    EXPECT_FALSE(edit.HledatMezernik());
    // Tests the handler for being set; a new edit has none.
    EXPECT_FALSE(edit.OnHledej());
}

TEST(TKvEdit, ColoursOnEntryAndExit) {
    FocusWindow<TKvEdit> w;
    w.control->setNaBarva(Qt::yellow);
    w.control->setMimoBarva(Qt::lightGray);
    w.enter();
    EXPECT_EQ(background(*w.control), QColor(Qt::yellow));
    w.leave();
    EXPECT_EQ(background(*w.control), QColor(Qt::lightGray));

    w.control->setPrepBarvy(false);
    w.enter();
    // Entering with the switch off repaints nothing, so the light grey left by the last exit
    // remains.
    EXPECT_EQ(background(*w.control), QColor(Qt::lightGray));
}

TEST(TKvEdit, FirstLetterCapitalised) {
    FocusWindow<TKvEdit> w;
    w.control->setPrvniPis(true);
    // Setting the text does not capitalise it; entering or leaving the field does. This text is
    // set before entry and the next one while the focus is inside, so each of the two moments is
    // checked by itself.
    w.control->setText("ďábel");
    w.enter();
    EXPECT_EQ(w.control->text(), "Ďábel");
    w.control->setText("šipka");
    w.leave();
    EXPECT_EQ(w.control->text(), "Šipka");
    // An empty field has no first letter and must pass through both moments unchanged.
    w.control->clear();
    w.enter();
    w.leave();
    EXPECT_EQ(w.control->text(), "");

    w.control->setPrvniPis(false);
    w.control->setText("žluť");
    w.enter();
    w.leave();
    EXPECT_EQ(w.control->text(), "žluť");
}

TEST(TKvEdit, SearchKeys) {
    TKvEdit edit;
    std::vector<int> requests;
    // What the handler writes back into the key. Leaving the space in place lets it be typed, and
    // 0 swallows it.
    int answer = Qt::Key_Space;
    edit.setOnHledej([&](TKvEdit& sender, int& key, Qt::KeyboardModifiers) {
        EXPECT_EQ(&sender, &edit);
        requests.push_back(key);
        key = answer;
    });
    // Without the switches no key is a search request.
    QTest::keyClick(&edit, Qt::Key_Space);
    QTest::keyClick(&edit, Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(edit.text(), " ");

    edit.setHledatMezernik(true);
    edit.setHledatAltH(true);
    QTest::keyClick(&edit, Qt::Key_Space); // the space is still typed
    EXPECT_EQ(edit.text(), "  ");
    answer = 0; // unless the handler consumes it
    QTest::keyClick(&edit, Qt::Key_Space);
    EXPECT_EQ(edit.text(), "  ");
    QTest::keyClick(&edit, Qt::Key_H, Qt::AltModifier); // Alt+H types nothing
    // H without Alt is ordinary typing. It adds "h" to the text and makes no request, so the list
    // below ends with the single H from Alt+H.
    QTest::keyClick(&edit, Qt::Key_H);
    EXPECT_EQ(requests, (std::vector<int>{Qt::Key_Space, Qt::Key_Space, Qt::Key_H}));
    EXPECT_EQ(edit.text(), "  h");
}

// The switch alone must not swallow the space or call an empty handler.
TEST(TKvEdit, SpaceWithoutHandlerIsJustASpace) {
    TKvEdit edit;
    edit.setHledatMezernik(true);
    QTest::keyClicks(&edit, "a b");
    EXPECT_EQ(edit.text(), "a b");
}

TEST(TKvEdit, EnterIsNotTyped) {
    TKvEdit edit;
    edit.setText("x");
    int returns = 0;
    QObject::connect(&edit, &QLineEdit::returnPressed, [&] { ++returns; });
    // The edit leaves the key unaccepted, so whoever handles Enter for the window can still get
    // it. The signal count shows that QLineEdit's own Enter handling did not run either.
    EXPECT_FALSE(sendEnter(edit));
    EXPECT_EQ(edit.text(), "x");
    EXPECT_EQ(returns, 0);
}

TEST(TKvComboBox, DefaultsColoursAndDropDown) {
    FocusWindow<TKvComboBox> w;
    TKvComboBox& box = *w.control;
    EXPECT_TRUE(box.Prepinat());
    EXPECT_FALSE(box.Rozbaluj());
    EXPECT_TRUE(box.isEditable());
    // Taken before the first entry, as the colour to which the box must return on exit.
    const QColor normal = background(box);
    box.addItems({"lpt1", "lpt2", "com1", "com2"});
    w.enter();
    EXPECT_EQ(background(box), QColor(Qt::cyan));
    EXPECT_FALSE(box.view()->isVisible());
    w.leave();
    EXPECT_EQ(background(box), normal);

    box.setRozbaluj(true);
    w.enter();
    EXPECT_TRUE(box.view()->isVisible());
    // Closes the list again so that the popup is not left open when the window is destroyed.
    box.hidePopup();
}

TEST(TKvComboBox, EnterWithTheListClosedIsNotTyped) {
    TKvComboBox box;
    box.addItems({"lpt1", "lpt2"});
    box.setEditText("/dev/usb/lp0");
    // An editable QComboBox by default adds its text to the list on Enter. Leaving the key
    // unaccepted avoids that and passes it on.
    EXPECT_FALSE(sendEnter(box));
    EXPECT_EQ(box.count(), 2); // the typed text is not added to the list
    EXPECT_EQ(box.currentText(), "/dev/usb/lp0");
}

TEST(TKvRadioGroup, ItemsAndIndex) {
    TKvRadioGroup group("Předlohy");
    std::vector<int> changes;
    QObject::connect(&group, &TKvRadioGroup::ItemIndexChanged,
                     [&](int index) { changes.push_back(index); });
    group.setItems({"Původní", "Moje"});
    // Filling the group checks nothing: -1 stands for no choice, and no change is reported for it.
    EXPECT_EQ(group.ItemIndex(), -1);
    group.setItemIndex(1);
    EXPECT_TRUE(group.button(1)->isChecked());
    group.button(0)->click();
    EXPECT_EQ(group.ItemIndex(), 0);
    // An index past the last item clears the choice instead of keeping the old one.
    group.setItemIndex(5);
    EXPECT_EQ(group.ItemIndex(), -1);
    // Changes made from code and by a click are reported alike, once each: 1 from the setter, 0
    // from the click, -1 from the index out of range.
    EXPECT_EQ(changes, (std::vector<int>{1, 0, -1}));
    group.setItems({"A", "B", "C"});
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(group.button(2)->text(), "C");
    // Asking for a button beyond the last one gives null, so callers have to check before using
    // it.
    EXPECT_EQ(group.button(3), nullptr);
}

} // namespace
