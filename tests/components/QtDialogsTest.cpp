// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/QtDialogs.h"
#include "components/FontChoiceConversion.h"
#include "components/MessageBoxBuilder.h"
#include "tests/testsupport/ScriptedDialogs.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Collects the button texts in sorted order, so the comparison does not depend on how the box
// arranges its buttons. Expected lists must therefore be written sorted too, "&Ano" before "&Ne"
// before "Storno".
QStringList captions(const QMessageBox& box) {
    QStringList out;
    for (QAbstractButton* b : box.buttons())
        out << b->text();
    out.sort();
    return out;
}

TEST(MessageBoxBuilder, ButtonsCaptionsIconsAndDefaults) {
    struct Case {
        Dialogs::Buttons buttons;
        Dialogs::Icon icon;
        // The default asked for. It is kept apart from the expected caption because the two differ
        // when the box has no such button: Yes asked of a box with only OK ends up on "OK".
        Dialogs::Result defaultButton;
        QStringList expectedCaptions;
        QMessageBox::Icon expectedIcon;
        QString expectedDefault;
    };
    const Case cases[] = {
        {Dialogs::Buttons::YesNo,
         Dialogs::Icon::Question,
         Dialogs::No,
         {"&Ano", "&Ne"},
         QMessageBox::Question,
         "&Ne"},
        {Dialogs::Buttons::YesNo,
         Dialogs::Icon::Question,
         Dialogs::Yes,
         {"&Ano", "&Ne"},
         QMessageBox::Question,
         "&Ano"},
        {Dialogs::Buttons::Ok,
         Dialogs::Icon::Error,
         Dialogs::Ok,
         {"OK"},
         QMessageBox::Critical,
         "OK"},
        {Dialogs::Buttons::OkCancel,
         Dialogs::Icon::Warning,
         Dialogs::Cancel,
         {"OK", "Storno"},
         QMessageBox::Warning,
         "Storno"},
        {Dialogs::Buttons::YesNoCancel,
         Dialogs::Icon::Information,
         Dialogs::Cancel,
         {"&Ano", "&Ne", "Storno"},
         QMessageBox::Information,
         "Storno"},
        // A default the box does not offer falls back to its first button.
        {Dialogs::Buttons::Ok,
         Dialogs::Icon::None,
         Dialogs::Yes,
         {"OK"},
         QMessageBox::NoIcon,
         "OK"},
    };
    for (const Case& c : cases) {
        const auto box =
            MessageBoxBuilder::build({"Dotaz", "text", c.buttons, c.icon, c.defaultButton});
        EXPECT_EQ(captions(*box), c.expectedCaptions);
        EXPECT_EQ(box->icon(), c.expectedIcon);
        // Fatal, since the next line dereferences the pointer.
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text(), c.expectedDefault);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    }
}

// A lone CR and a CR LF pair each become one line feed, so the pair must not turn into an empty
// line. Plain text keeps "<b>" visible as typed; Qt's automatic detection could take it for
// markup.
TEST(MessageBoxBuilder, CaptionAndCrAsLineBreak) {
    const auto box =
        MessageBoxBuilder::build({"Chyba", "Příkaz selhal\rTable <b>x</b> not found\r\nkonec",
                                  Dialogs::Buttons::Ok, Dialogs::Icon::Error, Dialogs::Ok});
    EXPECT_EQ(box->windowTitle(), "Chyba");
    EXPECT_EQ(box->text(), "Příkaz selhal\nTable <b>x</b> not found\nkonec");
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
}

TEST(MessageBoxBuilder, ResultIsTheButtonPressed) {
    const auto box = MessageBoxBuilder::build(
        {"Dotaz", "?", Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Question, Dialogs::Yes});
    for (auto [standard, expected] :
         {std::pair{QMessageBox::Yes, Dialogs::Yes}, std::pair{QMessageBox::No, Dialogs::No},
          std::pair{QMessageBox::Cancel, Dialogs::Cancel}}) {
        // The box is never run: a click alone records the pressed button, and the same box serves
        // all three rounds. Yes is the default, so the rounds for No and Cancel show that the
        // result follows the press.
        box->button(standard)->click();
        EXPECT_EQ(MessageBoxBuilder::result(*box), expected);
    }
}

TEST(QtDialogs, FileDialogSetUpAndChosenFilter) {
    Dialogs::FileDialog d;
    d.caption = "Uložit jako";
    d.directory = "/tmp";
    d.fileName = "sestava";
    d.filters = QStringList{"Excel 97 (*.xls)", "Excel 2007 (*.xlsx)"};
    // Counted from zero, so 1 selects the xlsx filter. chosenFilter gives its answer on the same
    // scale.
    d.filterIndex = 1;
    d.defaultSuffix = ".xlsx";
    QFileDialog qt;
    // Qt's own dialog is used so that its labels, filters and suffix can be read back without a
    // platform dialog.
    qt.setOption(QFileDialog::DontUseNativeDialog);
    QtDialogs::setUpFileDialog(qt, d, true);
    EXPECT_EQ(qt.windowTitle(), "Uložit jako");
    EXPECT_EQ(qt.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(qt.nameFilters(), d.filters);
    EXPECT_EQ(qt.selectedNameFilter(), "Excel 2007 (*.xlsx)");
    // The suffix was given as ".xlsx" and is held without its dot.
    EXPECT_EQ(qt.defaultSuffix(), "xlsx");
    EXPECT_EQ(qt.directory().absolutePath(), "/tmp");
    EXPECT_EQ(QtDialogs::chosenFilter(qt, d), 1);
    EXPECT_EQ(qt.labelText(QFileDialog::Accept), "&Uložit");
    EXPECT_EQ(qt.labelText(QFileDialog::Reject), "Storno");
    // Qt's own question about overwriting is switched off because saveFile asks one itself;
    // otherwise the user would be asked twice.
    EXPECT_TRUE(qt.testOption(QFileDialog::DontConfirmOverwrite));
    // Selecting a filter from code changes what chosenFilter reports but does not emit
    // filterSelected. The signal is therefore emitted by hand below, to check that the default
    // suffix follows the filter from xlsx to xls.
    qt.selectNameFilter("Excel 97 (*.xls)");
    EXPECT_EQ(QtDialogs::chosenFilter(qt, d), 0);
    Q_EMIT qt.filterSelected("Excel 97 (*.xls)"); // as the user's pick of the file type does
    EXPECT_EQ(qt.defaultSuffix(), "xls");

    // The same description set up for opening: the last argument alone decides between the two
    // modes, and opening accepts only a file that exists.
    QFileDialog open;
    open.setOption(QFileDialog::DontUseNativeDialog);
    QtDialogs::setUpFileDialog(open, d, false);
    EXPECT_EQ(open.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(open.fileMode(), QFileDialog::ExistingFile);
}

// The suffix comes from the first pattern in the brackets, so "*.txt *.prn" gives "txt". A pattern
// that matches everything gives an empty suffix, leaving nothing to append.
TEST(QtDialogs, FilterSuffix) {
    EXPECT_EQ(QtDialogs::filterSuffix("Excel 2007 (*.xlsx)"), "xlsx");
    EXPECT_EQ(QtDialogs::filterSuffix("Text (*.txt *.prn)"), "txt");
    EXPECT_EQ(QtDialogs::filterSuffix("Všechny soubory (*.*)"), "");
    EXPECT_EQ(QtDialogs::filterSuffix("Všechny soubory (*)"), "");
}

TEST(QtDialogs, FontChoiceRoundTrip) {
    // The four flags alternate between true and false, so a conversion that swaps two neighbouring
    // ones fails the checks below.
    Dialogs::FontChoice choice{"Arial", 12, true, false, true, false};
    const Dialogs::FontChoice back = toFontChoice(toQFont(choice));
    EXPECT_EQ(back.family, "Arial");
    EXPECT_EQ(back.points, 12);
    EXPECT_TRUE(back.bold);
    EXPECT_FALSE(back.italic);
    EXPECT_TRUE(back.underline);
    EXPECT_FALSE(back.strikeOut);
}

/// Acts on the modal window the next box opens, once its event loop runs.
template <typename Window> void onceShown(std::function<void(Window&)> act) {
    // Call this before the blocking call that opens the window: the zero timer waits in the queue
    // and fires once that window's own event loop runs. The action is copied into the timer's
    // closure because this function has returned by then.
    QTimer::singleShot(0, [act] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        act(*window);
    });
}

TEST(QtDialogs, SavingOverAnExistingFileIsAskedFirst) {
    ScriptedDialogs scripted; // answers the overwrite question
    const QString dir = TestEnvironment::freshDir("overwrite");
    const QString existing = dir + "/sestava.xls";
    // Opening for writing creates the file, and the temporary QFile closes it again at the end of
    // the statement.
    ASSERT_TRUE(QFile(existing).open(QIODevice::WriteOnly));
    QtDialogs dialogs;
    Dialogs::FileDialog d;
    d.caption = "Uložit sestavu";
    d.directory = dir;
    d.filters = QStringList{"Excel 97 (*.xls)"};
    const auto chooseExisting = [existing](QFileDialog& box) {
        box.selectFile(existing);
        // QFileDialog declares accept() protected, so it is called through the base class, where
        // it is public. The call is virtual and still runs the file dialog's own version.
        static_cast<QDialog&>(box).accept();
    };
    // Refused once, the dialog comes back; the second time the user cancels.
    onceShown<QFileDialog>([&](QFileDialog& box) {
        // Armed from inside the first action so that it meets the dialog when it comes back. Two
        // timers set up front could both fire on the first showing.
        onceShown<QFileDialog>([](QFileDialog& again) { again.reject(); });
        chooseExisting(box);
    });
    scripted.answer(Dialogs::No);
    // The path refused by No must not be returned: the empty result comes from the cancel in the
    // second round, and the single question shows that cancelling asks nothing.
    EXPECT_EQ(dialogs.saveFile(d), std::nullopt);
    ASSERT_EQ(scripted.shown().size(), 1u);
    EXPECT_EQ(scripted.shown()[0].text, "Soubor sestava.xls již existuje.\rChcete jej nahradit?");
    EXPECT_EQ(scripted.shown()[0].defaultButton, Dialogs::No);

    onceShown<QFileDialog>(chooseExisting);
    scripted.answer(Dialogs::Yes);
    // With Yes the dialog does not come back and the chosen path is returned.
    EXPECT_EQ(dialogs.saveFile(d), existing);
}

TEST(QtDialogs, RunsBoxesModally) {
    QtDialogs dialogs;
    // Escape in a box without Cancel counts as No, even though Yes is the default button here.
    onceShown<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(dialogs.message({"Dotaz", "Smazat?", Dialogs::Buttons::YesNo, Dialogs::Icon::Question,
                               Dialogs::Yes}),
              Dialogs::No);

    // The underlined letter answers, as in the platform's boxes.
    onceShown<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_N); });
    EXPECT_EQ(dialogs.message({"Dotaz", "Smazat?", Dialogs::Buttons::YesNo, Dialogs::Icon::Question,
                               Dialogs::Yes}),
              Dialogs::No);

    // Enter presses the default button, here Yes.
    onceShown<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    EXPECT_EQ(dialogs.message({"Dotaz", "Uložit?", Dialogs::Buttons::YesNoCancel,
                               Dialogs::Icon::Question, Dialogs::Yes}),
              Dialogs::Yes);

    // These checks run inside the nested event loop, while input() is still waiting for the box to
    // close.
    onceShown<QInputDialog>([](QInputDialog& box) {
        EXPECT_EQ(box.windowTitle(), "Předloha");
        EXPECT_EQ(box.labelText(), "Název");
        box.setTextValue("Moje");
        box.accept();
    });
    EXPECT_EQ(dialogs.input("Předloha", "Název", "Původní"), QString("Moje"));
    onceShown<QInputDialog>([](QInputDialog& box) { box.reject(); });
    // Cancelling gives no value at all, which callers can tell from an empty text that was
    // confirmed.
    EXPECT_EQ(dialogs.input("Předloha", "Název", ""), std::nullopt);

    QDialog own;
    // Queued before run(), which blocks until the dialog closes and then hands back its result
    // code.
    QTimer::singleShot(0, &own, &QDialog::accept);
    EXPECT_EQ(dialogs.run(own), QDialog::Accepted);
}

} // namespace
