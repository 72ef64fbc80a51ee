// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FormSestavaU.h"
#include "report/formnastv.h"

#include "components/TKvComboBox.h"
#include "components/TKvEdit.h"
#include "components/TKvRadioGroup.h"
#include "components/TKvReal.h"
#include "sheet/TF1Book.h"
#include "support/IniFile.h"
#include "tests/testsupport/PdfText.h"
#include "tests/testsupport/ScriptedDialogs.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QCheckBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// A viewer over a report of 30 rows, with the page set-up dialog and the print commands.
class PrintCommandsTest : public ::testing::Test {
protected:
    // The alias is written before the form is made, so whatever the form looks up through GLOBAL
    // comes from this test's own directory.
    void SetUp() override {
        IniFile(QStringLiteral("Aliasy.ini"))
            .writeString(QStringLiteral("Aliasy"), QStringLiteral("GLOBAL"),
                         TestEnvironment::freshDir(QStringLiteral("global")));
        m_form = std::make_unique<TFormSestava>();
        for (int row = 1; row <= 30; ++row)
            m_form->report().VlozText(row, 1, Report::Left, QStringLiteral("radek%1").arg(row),
                                      false);
    }
    TF1Book& c1() { return *m_form->c1; }

    /// Runs the page set-up with a handler that works the dialog, answering OK to the given
    /// number of message boxes it shows.
    void pageSetup(const std::function<int(TFormNastavSes&)>& work, int messages = 0) {
        // The answers are queued before the click, in the order they will be needed: the dialog
        // first, then the message boxes it raises. The handler holds work by reference, which is
        // enough because it runs before pageSetup returns.
        m_dialogs.answerDialog([&](QDialog& d) { return work(static_cast<TFormNastavSes&>(d)); });
        for (int i = 0; i < messages; ++i)
            m_dialogs.answer(Dialogs::Ok);
        m_form->SBNastavStranuClick();
    }
    // Returns the dialog's result after the click. If the dialog refuses its values and stays open
    // the result is still 0, the same number as QDialog::Rejected, so OK counts as taken just when
    // this is Accepted.
    static int pressOk(TFormNastavSes& d) {
        d.BitBtn1->click();
        return d.result();
    }
    /// Answers the print dialog by printing into a PDF; the file's path.
    QString answerPrintToPdf() {
        const QString path = TestEnvironment::freshDir(QStringLiteral("tisk")) + "/tisk.pdf";
        // The path is captured by value because the handler runs later, when this method has
        // already returned.
        m_dialogs.answerDialog([path](QDialog& d) {
            static_cast<QPrintDialog&>(d).printer()->setOutputFileName(path);
            return int(QDialog::Accepted);
        });
        return path;
    }

    // Declared before the form, so it is destroyed after it and the scripted answers outlive the
    // window that uses them.
    ScriptedDialogs m_dialogs;
    std::unique_ptr<TFormSestava> m_form;
};

TEST_F(PrintCommandsTest, DialogShowsTheSetUpAndStoresItOnOk) {
    c1().SetPrintTopMargin(0.75);
    c1().SetPrintHeader(QStringLiteral("Hlava &P"));
    c1().SetPrintGridLines(true);
    c1().SetPrintLeftToRight(true);
    // The last three arguments are fit, pages wide and pages tall. The dialog edits the scale
    // alone here, so these three must come back unchanged after OK.
    c1().SetPrintScale(80, true, 2, 0);
    m_form->state().textPrint.CPI = 2;
    m_form->state().textPrint.PortTiskarny = QStringLiteral("lpt3");
    pageSetup([](TFormNastavSes& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Nastavení stránky "));
        EXPECT_EQ(d.PC->currentIndex(), 0);
        EXPECT_EQ(d.PC->tabText(1), QStringLiteral("Parametry textového tisku"));
        // The top margin of 0.75 inch is shown in whole millimetres, padded on the left to four
        // characters.
        EXPECT_EQ(d.Ed_OkrHorni->text(), QStringLiteral("  19"));
        EXPECT_EQ(d.Ed_HlavStrany->text(), QStringLiteral("Hlava &P"));
        EXPECT_EQ(d.Ed_HlavStrany->maxLength(), 120);
        EXPECT_EQ(d.RG_PoradiTiskuStr->ItemIndex(), 1);
        EXPECT_TRUE(d.Ch_TiskMrizky->isChecked());
        EXPECT_EQ(d.Ed_MerTisku->text(), QStringLiteral("80"));
        EXPECT_EQ(d.RG_CPI->ItemIndex(), 2);
        EXPECT_EQ(d.RG_CPI->button(2)->text(), QStringLiteral("12 CPI"));
        EXPECT_EQ(d.CB_PortTiskarny->currentText(), QStringLiteral("lpt3"));
        // From here the handler changes values on both pages. The checks after pageSetup then tell
        // the changed ones from those that had to stay, such as the grid lines and the CPI.
        d.Ed_HlavStrany->clear();
        d.Ch_CentrSvisl->setChecked(true);
        d.RG_CestinaTiskarny->setItemIndex(1);
        d.Ch_KondenzTisk->setChecked(true);
        return pressOk(d);
    });
    // The header emptied is one space; the margin went through whole millimetres.
    EXPECT_EQ(c1().PrintHeader(), QStringLiteral(" "));
    // The dialog held 19, and millimetres go back to inches at 25 to the inch: 19 / 25 = 0.76, not
    // the 0.75 that was set.
    EXPECT_DOUBLE_EQ(c1().PrintTopMargin(), 0.76);
    EXPECT_TRUE(c1().PrintVCenter());
    EXPECT_TRUE(c1().PrintGridLines());
    EXPECT_EQ(m_form->state().textPrint.CestinaTiskarny, 1);
    EXPECT_TRUE(m_form->state().textPrint.KondenzTisk);
    EXPECT_EQ(m_form->state().textPrint.CPI, 2);
    int scale = 0, wide = 0, tall = 0;
    bool fit = false;
    c1().GetPrintScale(scale, fit, wide, tall);
    EXPECT_EQ(scale, 80);
    EXPECT_TRUE(fit); // the rest of the scale setting goes back as it was
    EXPECT_EQ(wide, 2);
    EXPECT_EQ(tall, 0);
    // One entry is the set-up dialog itself, so no message box came up on the way.
    EXPECT_TRUE(m_dialogs.take().size() == 1);
}

TEST_F(PrintCommandsTest, ScaleOutsideTenToFourHundredKeepsTheDialogOpen) {
    // Each pair lies on the two sides of a limit: 9 is refused and 10 taken, 401 is refused and
    // 400 taken.
    for (const auto& [bad, good] : {std::pair{"9", "10"}, std::pair{"401", "400"}}) {
        pageSetup(
            [&, bad = bad, good = good](TFormNastavSes& d) {
                d.Ed_MerTisku->setText(QString::fromLatin1(bad));
                d.BitBtn1->click();
                EXPECT_EQ(d.result(), 0) << bad; // still open
                d.Ed_MerTisku->setText(QString::fromLatin1(good));
                return pressOk(d);
            },
            1);
        const auto shown = m_dialogs.take();
        ASSERT_EQ(shown.size(), 2u);
        // Entry 0 is the set-up dialog and entry 1 the message box it raised.
        EXPECT_EQ(shown[1].text, QStringLiteral("Povolené rozmezí je 10 - 400"));
        EXPECT_EQ(shown[1].icon, Dialogs::Icon::Error);
        int scale = 0, wide = 0, tall = 0;
        bool fit = false;
        c1().GetPrintScale(scale, fit, wide, tall);
        EXPECT_EQ(scale, QString::fromLatin1(good).toInt());
    }
}

TEST_F(PrintCommandsTest, ABadMarginStoresNothingAndCancelKeepsEverything) {
    // Copies of both groups of settings, compared whole afterwards, so a change in a field that
    // the test does not name is noticed too.
    const PrintSettings before = c1().activeSheet().print();
    const TextPrintSettings textBefore = m_form->state().textPrint;
    // A margin that is no whole number: the conversion error, the dialog stays, and the
    // values typed before it (header, top margin) are not stored either.
    pageSetup(
        [](TFormNastavSes& d) {
            d.Ed_HlavStrany->setText(QStringLiteral("nová hlava"));
            d.Ed_OkrHorni->setText(QStringLiteral("40"));
            d.Ed_OkrDolni->setText(QStringLiteral("2x"));
            d.BitBtn1->click();
            EXPECT_EQ(d.result(), 0);
            // OK did not close the dialog, so the handler leaves it as a cancel would. Were the
            // margin error to store part of the values, the comparison with the copy below would
            // show it.
            return int(QDialog::Rejected);
        },
        1);
    auto shown = m_dialogs.take();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("'2x' není platné číslo")));
    EXPECT_EQ(c1().activeSheet().print(), before);

    // Cancel after typing on both pages changes nothing.
    pageSetup([](TFormNastavSes& d) {
        d.Ed_PataStrany->setText(QStringLiteral("pata"));
        d.Ch_TiskHlavRad->setChecked(true);
        // The second page holds the text print parameters. They are kept in the form's state and
        // not in the sheet, which is why two comparisons follow.
        d.PC->setCurrentIndex(1);
        d.CB_PortTiskarny->setCurrentText(QStringLiteral("com2"));
        d.RG_CPI->setItemIndex(1);
        d.Ch_StranaPoTisk->setChecked(true);
        d.BitBtn2->click();
        return d.result();
    });
    EXPECT_EQ(c1().activeSheet().print(), before);
    EXPECT_EQ(m_form->state().textPrint, textBefore);
}

TEST_F(PrintCommandsTest, KeysMoveBetweenTheControls) {
    // The dialog is created directly and shown without a modal loop, so the test can send keys and
    // look at the focus between them.
    TFormNastavSes dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.Ed_HlavStrany->setFocus();
    // Return moves forward as Down does, and Shift+Return moves back as Up does. Return must not
    // press OK here, or the dialog would close in the middle of typing.
    QTest::keyClick(dialog.Ed_HlavStrany, Qt::Key_Return);
    EXPECT_TRUE(dialog.Ed_PataStrany->hasFocus());
    QTest::keyClick(dialog.Ed_PataStrany, Qt::Key_Up);
    EXPECT_TRUE(dialog.Ed_HlavStrany->hasFocus());
    QTest::keyClick(dialog.Ed_HlavStrany, Qt::Key_Down);
    QTest::keyClick(dialog.Ed_PataStrany, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(dialog.Ed_HlavStrany->hasFocus());
    QTest::keyClick(dialog.Ed_HlavStrany, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    // Rejected is 0, which is also the result of a dialog that has not finished, so it is the
    // hidden window that proves Escape closed it.
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PrintCommandsTest, PrintingTheMarkedAreaKeepsItForLaterPrints) {
    // A cancelled print dialog shows nothing, but the area is set.
    c1().SetSelection(10, 1, 12, 1);
    m_dialogs.answerDialog([](QDialog&) { return int(QDialog::Rejected); });
    m_form->Tisknioznenouoblast1Click();
    EXPECT_EQ(m_dialogs.take().size(), 1u);
    // The selection is moved to the first cell, so the later print cannot take rows 10 to 12 from
    // it. They have to come from the area set before.
    c1().SetSelection(1, 1, 1, 1);

    const QString path = answerPrintToPdf();
    m_form->action(QStringLiteral("Tiskni1"))->trigger();
    EXPECT_EQ(m_dialogs.take().size(), 1u);
    // No value means that the PDF could not be read for want of the tool, so the test is skipped
    // and not failed.
    const auto pages = readPdf(path);
    if (!pages)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_EQ(pages->size(), 1u);
    EXPECT_EQ((*pages)[0].text(), QStringLiteral("radek10 radek11 radek12"));
}

TEST_F(PrintCommandsTest, PrintErrorsAreShownWithTheirPrefix) {
    // An area without any used cell has nothing to print.
    c1().SetSelection(100, 5, 101, 6);
    m_dialogs.answerDialog([](QDialog&) { return int(QDialog::Accepted); });
    m_dialogs.answer(Dialogs::Ok);
    m_form->Tisknioznenouoblast1Click();
    // The empty area set by the first command is still in force, so the plain print command fails
    // in the same way.
    m_dialogs.answerDialog([](QDialog&) { return int(QDialog::Accepted); });
    m_dialogs.answer(Dialogs::Ok);
    m_form->SBTiskClick();
    const auto shown = m_dialogs.take();
    // Two dialogs and two messages alternate, so the messages are entries 1 and 3. The two
    // commands differ just in the question mark before the prefix.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1].text, QStringLiteral("?Chyba: Sestava neobsahuje nic k tisku"));
    EXPECT_EQ(shown[3].text, QStringLiteral("Chyba: Sestava neobsahuje nic k tisku"));
}

} // namespace
