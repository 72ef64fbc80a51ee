// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FormSestavaU.h"
#include "report/FormVychoziU.h"

#include "components/TKvRadioGroup.h"
#include "sheet/TF1Book.h"
#include "support/IniFile.h"
#include "tests/testsupport/ScriptedDialogs.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// Drives the report viewer's print templates from first opening to deletion, with scripted answers
// in place of a user. The viewer keeps its templates in an ini file under the directory that the
// GLOBAL alias names: one section lists the template names and marks the default, and a further
// section for a template holds its settings. A test therefore sets the alias, builds a viewer,
// calls FormShow to load the templates, and then compares the combo box, the status panel and the
// file. Answers have to be queued before the click that opens the dialog.
const QString Original = QStringLiteral("Původní");

void setGlobal(const QString& dir) {
    IniFile(QStringLiteral("Aliasy.ini"))
        .writeString(QStringLiteral("Aliasy"), QStringLiteral("GLOBAL"), dir);
}

/// A viewer of the report "ZuzAdeda-" over two sheets of four columns, and its templates.
class FormSestavaTemplatesTest : public ::testing::Test {
protected:
    // The alias has to point at the fresh directory before FormShow runs, or the viewer would work
    // on templates other than those the test reads back.
    void SetUp() override {
        m_global = TestEnvironment::freshDir(QStringLiteral("global"));
        setGlobal(m_global);
        m_form = newViewer();
    }
    // Builds the same report at each call, so a second viewer stands for the report being opened
    // again. JmenoSestavy names both the ini file and the section with the template list; a
    // template's own section adds a hyphen and its name, as in "ZuzAdeda--Moje".
    std::unique_ptr<TFormSestava> newViewer() {
        auto form = std::make_unique<TFormSestava>();
        form->state().JmenoSestavy = QStringLiteral("ZuzAdeda-");
        Report& s = form->report();
        for (int col = 1; col <= 4; ++col)
            s.VlozText(1, col, Report::Left, QStringLiteral("h%1").arg(col), false);
        s.NastavSirkySloupcu({10, 12, 8, 6});
        s.PridejList(true);
        s.ZapamatujSirky();
        return form;
    }
    IniFile file() const { return IniFile(m_global + QStringLiteral("/ini/ZuzAdeda-.ini")); }
    QStringList boxItems() const {
        QStringList items;
        for (int i = 0; i < m_form->CBPredloha->count(); ++i)
            items << m_form->CBPredloha->itemText(i);
        return items;
    }
    // Red text means that the template shown in the box is also the default one.
    bool boxIsRed() const {
        return m_form->CBPredloha->palette().color(QPalette::ButtonText) == QColor(Qt::red);
    }
    // The new template becomes the one shown in the box but does not become the default.
    void saveAs(const QString& name) {
        m_dialogs.answerInput(name);
        m_form->SBNovaPredlClick();
    }
    /// Chooses the default in the dialog, checking what it offers.
    void chooseDefault(const QString& name) {
        // The callback runs while SBVychPredlClick has the dialog open, so the checks see the
        // choices before the selection is changed.
        m_dialogs.answerDialog([&](QDialog& d) {
            auto& dialog = dynamic_cast<TFormVychozi&>(d);
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Výchozí předloha"));
            EXPECT_EQ(dialog.RadioGroup1->Items(), boxItems());
            // The group grows with the number of templates: two need 17 * 2 + 25 = 59 pixels,
            // three need 76.
            EXPECT_EQ(dialog.RadioGroup1->height(), 17 * m_form->CBPredloha->count() + 25);
            EXPECT_EQ(dialog.chosen(), m_form->state().VychoziPredloha);
            // The name must already be in the box; for an unknown one indexOf gives -1 and nothing
            // would be selected.
            dialog.RadioGroup1->setItemIndex(static_cast<int>(boxItems().indexOf(name)));
            return QDialog::Accepted;
        });
        m_form->SBVychPredlClick();
    }

    QString m_global;
    ScriptedDialogs m_dialogs;
    // Declared last so that it is destroyed first, while the scripted dialogs still exist.
    std::unique_ptr<TFormSestava> m_form;
};

TEST_F(FormSestavaTemplatesTest, FirstOpeningWritesTheOriginalAndShowsItAsTheDefault) {
    EXPECT_FALSE(m_form->CBPredloha->isEnabled()); // nothing before the viewer is shown
    m_form->FormShow();
    // The list stores "-" for a template not marked as default. The original carries it too, yet
    // counts as the default as long as no other is marked with "+".
    EXPECT_EQ(file().values(QStringLiteral("ZuzAdeda-")),
              (QList<std::pair<QString, QString>>{{Original, QStringLiteral("-")}}));
    EXPECT_EQ(file().keys(QStringLiteral("ZuzAdeda--Původní")).size(), 26);
    EXPECT_EQ(boxItems(), QStringList{Original});
    EXPECT_EQ(m_form->CBPredloha->currentText(), Original);
    EXPECT_TRUE(boxIsRed());
    EXPECT_EQ(m_form->panel(2), Original);
    EXPECT_FALSE(m_form->pnlpredlohy->isHidden());
    for (const char* name : {"Pidejpedlohutisku1", "Smapedlohutisku1", "Nastavvchozpedlohu1"})
        EXPECT_TRUE(m_form->action(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(m_form->CBPredloha->isEnabled());
    EXPECT_TRUE(m_dialogs.shown().empty());
}

TEST_F(FormSestavaTemplatesTest, SavingRefusesTheOriginalAndNamesTheFileCannotHold) {
    m_form->FormShow();
    // The first name is the original with its case swapped, so the comparison has to ignore case.
    // The others contain characters that have a meaning in an ini file, or a leading space.
    for (const char* bad : {"pŮVODNÍ", "a=b", "[x]", " lead"}) {
        // Two answers are queued for one click: the name, then the button of the error message it
        // leads to.
        m_dialogs.answerInput(QString::fromUtf8(bad));
        m_dialogs.answer(Dialogs::Ok);
        m_form->SBNovaPredlClick();
        ASSERT_FALSE(m_dialogs.shown().empty()) << bad;
        EXPECT_EQ(m_dialogs.shown().back().text, QStringLiteral("Nepovolená hodnota")) << bad;
        EXPECT_EQ(m_dialogs.shown().back().icon, Dialogs::Icon::Error);
    }
    m_dialogs.answerInput(std::nullopt); // cancelled
    m_form->SBNovaPredlClick();
    saveAs(QString()); // empty
    // Neither the refused names, the cancelled input nor the empty name added anything to the
    // list.
    EXPECT_EQ(file().keys(QStringLiteral("ZuzAdeda-")), QStringList{Original});

    // Changed before saving, because a template records the viewer's settings at the moment it is
    // saved.
    m_form->c1->SetPrintHeader(QStringLiteral("Široká"));
    saveAs(QStringLiteral("Puvodni")); // without the accents: an ordinary name
    // The last dialog shown is the name input itself, so no error message followed it.
    EXPECT_EQ(m_dialogs.take().back().caption, QStringLiteral("Zadej jméno predlohy"));
    EXPECT_EQ(boxItems(), (QStringList{Original, QStringLiteral("Puvodni")}));
    EXPECT_EQ(m_form->CBPredloha->currentText(), QStringLiteral("Puvodni"));
    EXPECT_FALSE(boxIsRed());
    EXPECT_EQ(file().readString(QStringLiteral("ZuzAdeda--Puvodni"), QStringLiteral("HlavSestavy")),
              QStringLiteral("Široká"));
}

TEST_F(FormSestavaTemplatesTest, ChoosingTheDefaultUpdatesThePanelAndTheColour) {
    m_form->FormShow();
    saveAs(QStringLiteral("A"));
    chooseDefault(QStringLiteral("A"));
    EXPECT_EQ(m_form->panel(2), QStringLiteral("A"));
    EXPECT_TRUE(boxIsRed()); // the box shows A
    EXPECT_EQ(file().readString(QStringLiteral("ZuzAdeda-"), QStringLiteral("A")),
              QStringLiteral("+"));

    chooseDefault(Original); // the box still shows A, which is no longer the default
    EXPECT_EQ(m_form->panel(2), Original);
    EXPECT_FALSE(boxIsRed());

    // Cancelling the dialog must leave the default as it was.
    m_dialogs.answerDialog([](QDialog&) { return QDialog::Rejected; });
    m_form->SBVychPredlClick();
    EXPECT_EQ(m_form->state().VychoziPredloha, Original);
}

TEST_F(FormSestavaTemplatesTest, TheDefaultIsAppliedWhenTheReportOpensAgain) {
    m_form->FormShow();
    m_form->c1->SetPrintHeader(QStringLiteral("Moje"));
    // Setting the spin box also freezes the rows in the book, and the template stores the number
    // as LockRow.
    m_form->SEFixRadek->setValue(2);
    saveAs(QStringLiteral("Moje"));
    chooseDefault(QStringLiteral("Moje"));
    // The first viewer is gone before the second is built, so the choice of default can reach the
    // new one through the ini file.
    m_form.reset();

    m_form = newViewer();
    m_form->FormShow();
    EXPECT_EQ(m_form->CBPredloha->currentText(), QStringLiteral("Moje"));
    EXPECT_TRUE(boxIsRed());
    EXPECT_EQ(m_form->panel(2), QStringLiteral("Moje"));
    EXPECT_EQ(m_form->c1->PrintHeader(), QStringLiteral("Moje"));
    EXPECT_EQ(m_form->c1->FixedRows(), 2);
    // "Původní" describes the report as newly built, not the applied template.
    EXPECT_EQ(file().readString(QStringLiteral("ZuzAdeda--Původní"), QStringLiteral("LockRow")),
              QStringLiteral("0"));
}

TEST_F(FormSestavaTemplatesTest, DeletingTheDefaultFallsBackToTheOriginal) {
    m_form->FormShow();
    saveAs(QStringLiteral("A"));
    saveAs(QStringLiteral("B"));
    chooseDefault(QStringLiteral("B"));
    // Empties the record of dialogs shown so far; answers for the next steps are queued
    // afterwards.
    m_dialogs.take();

    // Answering No keeps all three templates: the original, A and B.
    m_dialogs.answer(Dialogs::No);
    m_form->SBSmazPredlClick();
    EXPECT_EQ(boxItems().size(), 3);

    // B is both the template shown and the default, so deleting it has to move the box as well as
    // the default back to the original.
    m_dialogs.answer(Dialogs::Yes);
    m_form->SBSmazPredlClick();
    EXPECT_EQ(m_dialogs.shown().back().text, QStringLiteral("Přejet si smazat předlohu \"B\""));
    EXPECT_EQ(boxItems(), (QStringList{Original, QStringLiteral("A")}));
    EXPECT_EQ(m_form->CBPredloha->currentText(), Original);
    EXPECT_EQ(m_form->panel(2), Original);
    EXPECT_TRUE(boxIsRed());

    m_dialogs.take();
    m_dialogs.answer(Dialogs::Ok);
    m_form->SBSmazPredlClick();
    // A single dialog means that the refusal comes straight away, without first asking whether to
    // delete.
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown().back().text, QStringLiteral("Tuto předlohu nelze smazat"));
    EXPECT_EQ(boxItems().size(), 2);
}

TEST_F(FormSestavaTemplatesTest, ApplyingSetsTheSpinBoxesAndABrokenWidthLeavesTheViewerUsable) {
    IniFile ini = file(); // edited by hand before the report opens
    // Neither entry is marked "+", and the original is missing; opening adds it after the two
    // existing names and treats it as the default.
    ini.writeSection(QStringLiteral("ZuzAdeda-"), {{QStringLiteral("Zamčená"), QStringLiteral("-")},
                                                   {QStringLiteral("Vadná"), QStringLiteral("-")}});
    ini.writeSection(QStringLiteral("ZuzAdeda--Zamčená"),
                     {{QStringLiteral("LockRow"), QStringLiteral("25")},
                      {QStringLiteral("LockCol"), QStringLiteral("12")}});
    // The first width is good and the second is empty, so applying this template fails partway
    // through.
    ini.writeSection(QStringLiteral("ZuzAdeda--Vadná"),
                     {{QStringLiteral("SirkaSloupcu"), QStringLiteral("2560,,")}});
    m_form->FormShow();
    ASSERT_EQ(boxItems(),
              (QStringList{QStringLiteral("Zamčená"), QStringLiteral("Vadná"), Original}));
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal is
    // raised by hand.
    auto choose = [&](int index) {
        m_form->CBPredloha->setCurrentIndex(index);
        Q_EMIT m_form->CBPredloha->activated(index);
    };

    choose(0);
    // The stored 25 rows and 12 columns exceed what the spin boxes accept. They stop at 20 and 10,
    // and the book follows those limited values.
    EXPECT_EQ(m_form->SEFixRadek->value(), 20);
    EXPECT_EQ(m_form->SEFixSloup->value(), 10);
    EXPECT_EQ(m_form->c1->FixedRows(), 20);
    EXPECT_EQ(m_form->c1->FixedCols(), 10);
    EXPECT_TRUE(m_dialogs.shown().empty());

    m_dialogs.answer(Dialogs::Ok);
    choose(1);
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].icon, Dialogs::Icon::Error);
    EXPECT_TRUE(m_dialogs.shown()[0].text.contains(QStringLiteral("Vadná")));
    EXPECT_TRUE(m_dialogs.shown()[0].text.contains(QStringLiteral("Šířka sloupce 2")));
    // Widths are applied one by one: column 1 already has its 2560 when the empty second value
    // raises the error, and it keeps it.
    EXPECT_EQ(m_form->c1->ColumnWidth(1), 2560);
    EXPECT_FALSE(boxIsRed());

    // Going back to the original also takes back the frozen rows left by the first template.
    choose(2); // the viewer goes on working
    EXPECT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_TRUE(boxIsRed());
    EXPECT_EQ(m_form->SEFixRadek->value(), 0);
    EXPECT_EQ(m_form->c1->FixedRows(), 0);
}

TEST_F(FormSestavaTemplatesTest, AnUnwritableTemplateDirectoryLeavesTheReportWithoutTemplates) {
    // A plain file stands where the directory should be, so no ini folder can be created under it.
    // Unlike withdrawn permissions, this also stops a root user.
    QFile block(m_global + QStringLiteral("/file"));
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.close();
    setGlobal(block.fileName());
    m_form = newViewer(); // making the viewer does not fail
    m_dialogs.answer(Dialogs::Ok);
    m_form->FormShow();
    ASSERT_EQ(m_dialogs.shown().size(), 1u); // shown once
    EXPECT_TRUE(m_dialogs.shown()[0].text.startsWith(QStringLiteral("Předlohy sestavy nelze")));
    EXPECT_TRUE(m_form->pnlpredlohy->isHidden());
    EXPECT_FALSE(m_form->action(QStringLiteral("Pidejpedlohutisku1"))->isEnabled());
    EXPECT_TRUE(m_form->c1->EnableProtection()); // the rest of the showing steps ran
    m_dialogs.answerFont(Dialogs::FontChoice{QStringLiteral("DejaVu Sans"), 11});
    m_form->SBZmenFontClick(); // no second error
    // The two are the error from opening and the font dialog: with templates switched off,
    // changing the font does not try to report the failure again.
    EXPECT_EQ(m_dialogs.shown().size(), 2u);
}

} // namespace
