// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FormSestavaU.h"

#include "report/FormVyskaRadkuU.h"
#include "report/SestavyUloz_Form.h"

#include "components/TKvReal.h"
#include "components/TKvSpeed.h"
#include "sheet/TF1Book.h"
#include "sheet/view/SheetView.h"
#include "support/IniFile.h"
#include "tests/testsupport/ScriptedDialogs.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Tests the report viewer as a user meets it: menus, protection, hiding columns, fonts, row
// heights, zoom and the question asked on closing. The fixture fills a report with known texts and
// amounts, and the tests then call the form's click handlers and read the result from the book,
// the status panels or the files written. Dialogs are modal, so their answers are queued before
// the handler that opens them. The report has no name at first; tests that need templates or the
// history set JmenoSestavy themselves.
void setAlias(const QString& alias, const QString& dir) {
    IniFile(QStringLiteral("Aliasy.ini")).writeString(QStringLiteral("Aliasy"), alias, dir);
}

/// A viewer over a small report: a text column, an amount column, a second sheet.
class FormSestavaTest : public ::testing::Test {
protected:
    // The GLOBAL alias is set before the form exists. The widths are remembered last, since
    // restoring columns later returns to what was set at this point.
    void SetUp() override {
        m_global = TestEnvironment::freshDir(QStringLiteral("global"));
        setAlias(QStringLiteral("GLOBAL"), m_global);
        m_form = std::make_unique<TFormSestava>();
        Report& s = m_form->report();
        for (int row = 1; row <= 4; ++row) {
            s.VlozText(row, 1, Report::Left, QStringLiteral("t%1").arg(row), false);
            // An amount counts ten-thousandths: row 1 holds 12500, which is 1.25, and row 3 holds
            // 37500, which is 3.75.
            s.VlozCislo(row, 2, Report::Right, Amount::fromCount(row * 12500), false);
        }
        s.NastavSirkySloupcu({10, 12, 8, 6});
        s.PridejList(true);
        s.ZapamatujSirky();
    }
    TF1Book& c1() { return *m_form->c1; }

    QString m_global;
    ScriptedDialogs m_dialogs;
    // Being the last member it is destroyed first, so the form never outlives the scripted
    // dialogs.
    std::unique_ptr<TFormSestava> m_form;
};

TEST_F(FormSestavaTest, MenusToolbarAndStatusBarAsDesigned) {
    // The form registers itself as the current report when it is constructed, before it is shown.
    EXPECT_EQ(TFormSestava::AktualniSestava(), m_form.get());
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Sestava"));
    QStringList menus;
    for (QAction* a : m_form->MainMenu1->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"Soubor", "Nástroje", "Hledání"}));

    // A sample of the menu entries. The template entry is disabled because templates become
    // available when the form is shown with a report name.
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
        bool enabled;
    } items[] = {
        {"Konec1", "Konec", "Esc", true},
        {"Zpisprohlen1", "Zápis/prohlížení", "Ctrl+E", true},
        {"Skryjsloupec1", "Skryj sloupec", "Ctrl+L", true},
        {"Obnovenzruenchslopc1", "Obnovení zrušených sloupců", "F2", true},
        {"Nastavenvkydku1", "Nastavení výšky řádku ...", "", true},
        {"Tiskni1", "Tiskni ...", "Ctrl+T", true},
        {"Souetoznaenchoblast1", "Součet označených oblastí", "Ctrl+M", true},
        {"Najdidal1", "Najdi další", "Ctrl+D", true},
        {"Ulo1", "Ulož ...", "", true},
        {"Excel1", "Excel ...", "F12", true},
        {"Pidejpedlohutisku1", "Přidej předlohu tisku", "", false},
    };
    for (const auto& item : items) {
        QAction* action = m_form->action(QString::fromLatin1(item.name));
        // Stops the test on a missing action, since the lines below dereference the pointer.
        ASSERT_TRUE(action) << item.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut)));
        EXPECT_EQ(action->isEnabled(), item.enabled) << item.name;
    }

    auto* printButton = m_form->findChild<QToolButton*>(QStringLiteral("SBTisk"));
    auto* edit = m_form->findChild<QToolButton*>(QStringLiteral("SBPovolEdit"));
    ASSERT_TRUE(printButton && edit);
    EXPECT_TRUE(printButton->toolTip().isEmpty());
    EXPECT_TRUE(printButton->isEnabled());
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Povolení editace sestavy"));
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(m_form->CBPredloha->isEnabled());
    EXPECT_EQ(m_form->SESestava->toolTip(),
              QStringLiteral("Měřítko sestavy pro prohlížení,\nne pro tisk."));
    EXPECT_EQ(m_form->panel(0), QStringLiteral("Prohlížení"));
}

TEST_F(FormSestavaTest, ShowingProtectsEverySheetAndHidesTemplatesWithoutAName) {
    // Starting from the second sheet shows that FormShow goes back to the first one after setting
    // up all the sheets.
    c1().SetSheet(2);
    m_form->FormShow();
    EXPECT_EQ(c1().Sheet(), 1);
    for (int n = 1; n <= 2; ++n) {
        c1().SetSheet(n);
        EXPECT_TRUE(c1().EnableProtection());
        EXPECT_FALSE(c1().ShowGridLines());
        EXPECT_TRUE(c1().ShowRowHeading());
        EXPECT_TRUE(c1().PrintNoColor());
    }
    // Templates are stored under the report's name, so without a name there is nothing to offer
    // and the panel is hidden.
    EXPECT_TRUE(m_form->pnlpredlohy->isHidden());
    EXPECT_EQ(m_form->search().VolbaHledani, 0);
    EXPECT_TRUE(m_form->search().NerozlisovatVelikost);
    QString font;
    int size = 0;
    c1().GetDefaultFont(font, size);
    // The book gives the font size in twentieths of a point: 8 points are 160.
    EXPECT_EQ(size, 8 * 20);

    // FormShow can run again on the same form, and the name set in between now brings the panel
    // back.
    m_form->state().JmenoSestavy = QStringLiteral("ZuzAdeda-");
    m_form->FormShow();
    EXPECT_FALSE(m_form->pnlpredlohy->isHidden());
}

TEST_F(FormSestavaTest, ViewingAndEditingAndTheEditableBlock) {
    m_form->FormShow();
    m_form->SBPovolEditClick();
    EXPECT_FALSE(c1().EnableProtection());
    EXPECT_EQ(m_form->panel(0), QStringLiteral("Editace"));
    // With editing on, the whole sheet is already open, so there is no block to ask about and no
    // answer is queued.
    m_form->Zpisprohlenbloku1Click(); // in editing mode: asks nothing
    EXPECT_TRUE(m_dialogs.shown().empty());
    m_form->SBPovolEditClick();
    EXPECT_EQ(m_form->panel(0), QStringLiteral("Prohlížení"));

    // Rows 2 to 3 of column 1. After the Yes these cells can be edited while row 4 cannot, and the
    // sheet as a whole stays protected.
    c1().SetSelection(2, 1, 3, 1);
    m_dialogs.answer(Dialogs::Yes);
    m_form->Zpisprohlenbloku1Click();
    EXPECT_EQ(m_dialogs.shown().back().text,
              QStringLiteral("Přejete si umožnit editaci označené oblasti"));
    EXPECT_TRUE(c1().activeSheet().canEdit(2, 1));
    EXPECT_FALSE(c1().activeSheet().canEdit(4, 1));
    EXPECT_TRUE(c1().EnableProtection());
}

TEST_F(FormSestavaTest, HidingColumnsOfTheFirstRectangleAndRestoringThem) {
    m_form->FormShow();
    c1().SetSelection(1, 2, 1, 2);
    m_dialogs.answer(Dialogs::No);
    m_form->SBSkryjSloupecClick();
    EXPECT_FALSE(c1().ColumnHidden(2));
    // Refusing the question must not leave the sheet unprotected.
    EXPECT_TRUE(c1().EnableProtection());
    EXPECT_EQ(m_dialogs.shown().back().caption, QStringLiteral("Dotaz"));
    EXPECT_EQ(m_dialogs.shown().back().text, QStringLiteral("Přejete si zrušit sloupce ?"));

    m_dialogs.answer(Dialogs::Yes);
    m_form->SBSkryjSloupecClick();
    EXPECT_TRUE(c1().ColumnHidden(2));
    EXPECT_TRUE(c1().EnableProtection());

    // Protection is switched off to show that hiding columns restores the state it found instead
    // of always switching protection on.
    c1().SetEnableProtection(false);
    c1().SetSelection(1, 3, 2, 4);
    // Adds a second rectangle in column 6. The first one covers columns 3 and 4, and those are the
    // ones hidden.
    c1().activeSheet().addSelection(CellRange::cell(1, 6)); // only the first rectangle counts
    m_dialogs.answer(Dialogs::Yes);
    m_form->SBSkryjSloupecClick();
    EXPECT_TRUE(c1().ColumnHidden(3));
    EXPECT_TRUE(c1().ColumnHidden(4));
    EXPECT_FALSE(c1().ColumnHidden(6));
    EXPECT_FALSE(c1().EnableProtection());

    // The report set widths for four columns, so column 6 has none to go back to and must keep
    // this one.
    c1().SetColumnWidth(6, 5 * 256);
    m_dialogs.answer(Dialogs::Yes);
    m_form->Obnovenzruenchslopc1Click();
    EXPECT_EQ(m_dialogs.shown().back().text, QStringLiteral("Obnovit sloupce"));
    // Widths are set in characters and read back in 1/256 of a character, so the 12 of column 2
    // becomes 3072.
    EXPECT_EQ(c1().ColumnWidth(2), 12 * 256);
    EXPECT_EQ(c1().ColumnWidth(4), 6 * 256);
    EXPECT_EQ(c1().ColumnWidth(6), 5 * 256); // beyond the remembered widths
}

TEST_F(FormSestavaTest, BaseFontGoesToTheTemplateFileAndWidthsAreWrittenBack) {
    // The font is stored in the report's template file, which needs the name before the form is
    // shown.
    m_form->state().JmenoSestavy = QStringLiteral("ZuzAdeda-");
    m_form->FormShow();
    // Narrowed by hand so that the width of 10 coming back shows that a font change reapplies the
    // remembered widths.
    c1().SetColumnWidth(1, 3 * 256);
    m_dialogs.answerFont(Dialogs::FontChoice{QStringLiteral("DejaVu Sans"), 11});
    m_form->SBZmenFontClick();
    IniFile ini(m_global + "/ini/ZuzAdeda-.ini");
    EXPECT_EQ(ini.readString(QStringLiteral("Zaklad"), QStringLiteral("DefaultFont")),
              QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Zaklad"), QStringLiteral("DefaultFontSize"), 0), 11);
    EXPECT_EQ(c1().ColumnWidth(1), 10 * 256);

    // The same narrowing before a cancelled dialog: this time it has to stay, as nothing may be
    // reapplied.
    c1().SetColumnWidth(1, 3 * 256);
    m_dialogs.answerFont(std::nullopt); // cancelled: nothing happens, no error
    m_form->SBZmenFontClick();
    EXPECT_EQ(c1().ColumnWidth(1), 3 * 256);
    // Both are font dialogs, so neither the change nor the cancelling brought up a message.
    EXPECT_EQ(m_dialogs.shown().size(), 2u);
}

TEST_F(FormSestavaTest, RowHeightDialogShowsMillimetresAndSetsTwips) {
    c1().SetRow(2);
    // 255 twips are about 4.5 mm, which the dialog shows as a whole 4.
    c1().SetRowHeight(2, 255);
    m_dialogs.answerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<TFormVyskaRadku&>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nastavení výšky řádku"));
        EXPECT_EQ(dialog.OVCVyska->text(), QStringLiteral("4"));
        EXPECT_FALSE(dialog.OVCVyska->isEnabled());
        EXPECT_TRUE(dialog.CheckBox2->isChecked());
        // The row's own height is locked until its box is ticked. The default height works the
        // other way round at first: its box starts ticked, and clearing it locks the field.
        dialog.CheckBox1->click();
        EXPECT_TRUE(dialog.OVCVyska->isEnabled());
        dialog.CheckBox2->click();
        EXPECT_FALSE(dialog.OvcDefVyska->isEnabled());
        // Writing the same 4 does not give 255 back: whole millimetres lose the fraction, and the
        // row ends at 229.
        dialog.OVCVyska->setText(QStringLiteral("4"));
        return int(QDialog::Accepted);
    });
    const int base = m_form->state().VyskaRadkuDefault;
    m_form->SBNastavVyskuClick();
    EXPECT_EQ(c1().RowHeight(2), 229);
    // The default's box was cleared, so accepting the dialog changed the one row and left the
    // default alone.
    EXPECT_EQ(m_form->state().VyskaRadkuDefault, base);

    m_dialogs.answerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<TFormVyskaRadku&>(d);
        // A new dialog starts with the default's box ticked again, so this field can be filled
        // without a click.
        dialog.OvcDefVyska->setText(QStringLiteral("5"));
        return int(QDialog::Accepted);
    });
    m_form->SBNastavVyskuClick();
    EXPECT_EQ(m_form->state().VyskaRadkuDefault, 287);
    EXPECT_EQ(c1().RowHeight(3), 287);
    // Row 3 follows the new default, while row 2 keeps the height it was given on its own.
    EXPECT_EQ(c1().RowHeight(2), 229);

    m_dialogs.answerDialog([](QDialog& d) {
        dynamic_cast<TFormVyskaRadku&>(d).OvcDefVyska->setText(QStringLiteral("9"));
        // The 9 typed here is discarded because the dialog is rejected.
        return int(QDialog::Rejected);
    });
    m_form->SBNastavVyskuClick();
    EXPECT_EQ(m_form->state().VyskaRadkuDefault, 287);
}

TEST_F(FormSestavaTest, ZoomFrozenPanesAndTheRunningTotal) {
    QSpinBox* zoom = m_form->SESestava;
    EXPECT_EQ(zoom->value(), 100);
    // One step of the box is ten percent, from 100 to 110.
    zoom->stepUp();
    EXPECT_EQ(c1().ViewScale(), 110);
    // Below the smallest zoom the value is raised to 10.
    zoom->setValue(5);
    EXPECT_EQ(zoom->value(), 10);
    // The number cannot be typed, which leaves the steps as the way to change it.
    EXPECT_TRUE(zoom->findChild<QLineEdit*>()->isReadOnly());
    m_form->SEFixRadek->setValue(3);
    m_form->SEFixSloup->setValue(1);
    EXPECT_EQ(c1().FixedRows(), 3);
    EXPECT_EQ(c1().FixedCols(), 1);

    c1().SetSelection(1, 1, 3, 2);
    // The selection was set on the book rather than through the view, so the view's signal is
    // raised by hand to refresh the total.
    Q_EMIT m_form->c1View->selectionChanged();
    // Texts in column 1 are left out: 1.25 + 2.50 + 3.75 = 7.50, written with a decimal comma.
    EXPECT_EQ(m_form->panel(1), QStringLiteral("Součet=7,50"));
    c1().SetSelection(1, 1, 4, 1);
    Q_EMIT m_form->c1View->selectionChanged();
    // A selection without numbers clears the panel instead of showing a zero total.
    EXPECT_EQ(m_form->panel(1), QString());
}

TEST_F(FormSestavaTest, CloseQuestionStaysClosesOrSavesIntoTheHistory) {
    const QString history = TestEnvironment::freshDir(QStringLiteral("sklady"));
    setAlias(QStringLiteral("Sklady"), history);
    m_form->state().JmenoSestavy = QStringLiteral("ZuzAdeda-");
    // The number becomes the second part of the name in the history, as in "ZuzAdeda-,0," followed
    // by the rest and ".xls".
    m_form->state().CisloSestavy = QStringLiteral("0");
    // The form has to be really shown, since the outcome of the question is read from whether it
    // is still visible.
    m_form->show();

    // Without a history alias only two choices are offered; going on keeps it open.
    m_dialogs.answerDialog([](QDialog& d) {
        auto& question = dynamic_cast<TSestavyUloz_F&>(d);
        EXPECT_EQ(question.windowTitle(), QStringLiteral("Dotaz"));
        EXPECT_TRUE(question.KvSpeed2->isHidden());
        question.KvSpeed3->click();
        // The button has already closed the dialog with its own result, which is passed on
        // unchanged.
        return question.result();
    });
    m_form->Konec1Click();
    EXPECT_TRUE(m_form->isVisible());
    m_dialogs.answerDialog([](QDialog& d) { // the close box asks the same
        dynamic_cast<TSestavyUloz_F&>(d).KvSpeed3->click();
        return d.result();
    });
    m_form->close();
    EXPECT_TRUE(m_form->isVisible());

    // A failed save shows the error and the window stays open.
    m_form->state().AliasHistorie = QStringLiteral("Nikde");
    m_dialogs.answerDialog([](QDialog& d) {
        auto& question = dynamic_cast<TSestavyUloz_F&>(d);
        EXPECT_FALSE(question.KvSpeed2->isHidden());
        question.KvSpeed2->click();
        return question.result();
    });
    // Answers the error message that follows the failed save; the alias "Nikde" was never written
    // to the ini file.
    m_dialogs.answer(Dialogs::Ok);
    m_form->Konec1Click();
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_EQ(m_dialogs.shown().back().icon, Dialogs::Icon::Error);

    // With a known alias the same choice saves the report and then closes the window.
    m_form->state().AliasHistorie = QStringLiteral("Sklady");
    m_dialogs.answerDialog([](QDialog& d) {
        dynamic_cast<TSestavyUloz_F&>(d).KvSpeed2->click();
        return d.result();
    });
    m_form->Konec1Click();
    EXPECT_FALSE(m_form->isVisible());
    const QStringList files = QDir(history + "/sestavy").entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("ZuzAdeda-,0,")));
    EXPECT_TRUE(files[0].endsWith(QStringLiteral(".xls")));
    // Reading the file into a new book shows that texts and amounts were both saved: row 3 holds
    // "t3" and 3.75.
    TF1Book back;
    int type = 0;
    back.LoadFile(history + "/sestavy/" + files[0], type);
    EXPECT_EQ(back.CellText(3, 1), QStringLiteral("t3"));
    EXPECT_DOUBLE_EQ(back.CellNumber(3, 2), 3.75);

    // Enter closes.
    m_form->show();
    m_dialogs.answerDialog([](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_Return);
        return d.result();
    });
    // Rejecting the form, as Esc does, asks the same question instead of closing at once.
    m_form->reject();
    EXPECT_FALSE(m_form->isVisible());
}

TEST_F(FormSestavaTest, SaveFromTheFileMenuWritesTheReport) {
    const QString path = TestEnvironment::freshDir(QStringLiteral("ulozeni")) + "/s.xls";
    // The path is queued before the menu action runs, because the action opens the file dialog and
    // saves in one go.
    m_dialogs.answerFile(path, 0);
    m_form->action(QStringLiteral("Ulo1"))->trigger();
    TF1Book back;
    int type = 0;
    back.LoadFile(path, type);
    EXPECT_EQ(back.CellText(2, 1), QStringLiteral("t2"));
}

} // namespace
