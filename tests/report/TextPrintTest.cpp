// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FormSestavaU.h"
#include "report/FormTextTiskU.h"
#include "report/formnastv.h"

#include "components/TKvComboBox.h"
#include "components/TKvRadioGroup.h"
#include "components/TKvSpeed.h"
#include "components/TKvTlacitko.h"
#include "sheet/TF1Book.h"
#include "support/IniFile.h"
#include "tests/testsupport/ScriptedDialogs.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array, so a missing spool or port file fails the
// comparison with the expected bytes.
QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// A viewer over a two-line report with č in it, the Temp alias on a directory of its own
/// and a file as the printer's port.
class TextPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_temp = TestEnvironment::freshDir(QStringLiteral("temp"));
        m_port = TestEnvironment::freshDir(QStringLiteral("port")) + "/tiskarna.prn";
        // The aliases are written before the viewer is constructed, so that Temp already leads to
        // this test's own directory.
        IniFile aliases(QStringLiteral("Aliasy.ini"));
        aliases.writeString(QStringLiteral("Aliasy"), QStringLiteral("GLOBAL"),
                            TestEnvironment::freshDir(QStringLiteral("global")));
        aliases.writeString(QStringLiteral("Aliasy"), QStringLiteral("Temp"), m_temp);
        m_form = std::make_unique<TFormSestava>();
        Report& s = m_form->report();
        s.NastavSirkySloupcu({6});
        s.VlozText(1, 1, Report::Left, QStringLiteral("číslo"), false);
        s.VlozText(2, 1, Report::Left, QStringLiteral("skrytý"), false);
        s.VlozText(3, 1, Report::Left, QStringLiteral("konec"), false);
        // The middle line is hidden, and the expected bytes of every print below leave it out.
        m_form->c1->SetRowHidden(2, true);
    }
    QString spool() const { return m_temp + "/Kov_Tisk.txt"; }
    /// Runs "Textový tisk ..." with a handler that works the dialog.
    void textPrint(const std::function<int(TFormTextTisk&)>& work) {
        // The handler may capture work by reference, because trigger() opens and answers the
        // dialog before this method returns.
        m_dialogs.answerDialog([&](QDialog& d) { return work(static_cast<TFormTextTisk&>(d)); });
        m_form->action(QStringLiteral("Textovtisk1"))->trigger();
    }

    QString m_temp;
    QString m_port;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<TFormSestava> m_form;
};

TEST_F(TextPrintTest, OkStoresTheSettingsWritesTheSpoolAndSendsItsBytes) {
    // Each row is one run of the dialog with the exact bytes it must produce. The report itself
    // gives two lines of seven characters with CR LF between them and nothing after the last.
    const struct {
        const char* what;
        // Both are indexes into radio groups. Code page 0 prints č and í as plain c and i, while 1
        // sends them as the bytes 9F and A1. A cpi of 0 sends no pitch sequence.
        int codePage, cpi;
        // With everything on, the order is form feed, pitch, condensed on, text, form feed,
        // condensed off. Condensed print is always switched off again at the end, so it does not
        // carry over to the printer's next job.
        bool condensed, before, after;
        // Some literals are split before "cislo" because c is a hexadecimal digit: written
        // together, \x0F and the c would be read as one escape.
        QByteArray expected;
    } cases[] = {
        {"all off", 0, 0, false, false, false, "cislo  \r\nkonec  "},
        {"everything", 0, 2, true, true, true,
         "\x0C\x1B\x4D\x1B\x0F"
         "cislo  \r\nkonec  \x0C\x12"},
        {"10 CPI", 0, 1, false, false, false,
         "\x1BP"
         "cislo  \r\nkonec  "},
        {"condensed alone", 0, 0, true, false, false,
         "\x1B\x0F"
         "cislo  \r\nkonec  \x12"},
        {"latin 2", 1, 0, false, false, false, "\x9F\xA1slo  \r\nkonec  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With the old file gone, the bytes compared below can only come from this run.
        QFile::remove(m_port);
        // Settings carry over from one case to the next, so the handler sets every field,
        // including those that are off.
        textPrint([&](TFormTextTisk& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Nastav parametry pro textový tisk"));
            d.CB_PortTiskarny->setCurrentText(m_port);
            d.RG_CestinaTiskarny->setItemIndex(c.codePage);
            d.RG_CPI->setItemIndex(c.cpi);
            d.Ch_KondenzTisk->setChecked(c.condensed);
            d.Ch_StranaPredTisk->setChecked(c.before);
            d.Ch_StranaPoTisk->setChecked(c.after);
            d.TlOk->click();
            return d.result();
        });
        EXPECT_EQ(bytes(spool()), c.expected);
        EXPECT_EQ(bytes(m_port), c.expected); // exactly the spool's bytes
        const TextPrintSettings& s = m_form->state().textPrint;
        EXPECT_EQ(s.PortTiskarny, m_port);
        EXPECT_EQ(s.CPI, c.cpi);
        EXPECT_EQ(s.KondenzTisk, c.condensed);
        EXPECT_EQ(s.StranaPoTisk, c.after);
    }
    EXPECT_EQ(m_dialogs.take().size(), std::size(cases)); // no message on the way
}

TEST_F(TextPrintTest, StornoF3AndEscWriteNothingAndKeepTheSettings) {
    // A copy, not a reference, so that it still holds the old values when compared at the end.
    const TextPrintSettings before = m_form->state().textPrint;
    // The keys are sent to the port field, so cancelling has to work while the user is typing
    // there.
    const std::function<void(TFormTextTisk&)> cancels[] = {
        [](TFormTextTisk& d) { d.TlStorn->click(); },
        [](TFormTextTisk& d) { QTest::keyClick(d.CB_PortTiskarny, Qt::Key_F3); },
        [](TFormTextTisk& d) { QTest::keyClick(d.CB_PortTiskarny, Qt::Key_Escape); },
    };
    for (const auto& cancel : cancels) {
        textPrint([&](TFormTextTisk& d) {
            d.show();
            d.CB_PortTiskarny->setFocus();
            // The port and the pitch are changed first; without that, settings stored by mistake
            // would look the same as before.
            d.CB_PortTiskarny->setCurrentText(QStringLiteral("com2"));
            d.RG_CPI->setItemIndex(2);
            cancel(d);
            return d.result();
        });
    }
    // One check covers all three ways out, since the Temp directory is this test's own and nothing
    // else prints into it.
    EXPECT_FALSE(QFile::exists(spool()));
    EXPECT_EQ(m_form->state().textPrint, before);
}

TEST_F(TextPrintTest, APortThatCannotBeOpenedIsReportedWithTheSettingsStored) {
    // The directory chybi is never created, so a file inside it cannot be opened for writing.
    const QString missing = m_temp + "/chybi/lpt.prn";
    m_dialogs.answerDialog([&](QDialog& d) {
        auto& dialog = static_cast<TFormTextTisk&>(d);
        dialog.CB_PortTiskarny->setCurrentText(missing);
        dialog.Ch_KondenzTisk->setChecked(true);
        dialog.TlOk->click();
        return d.result();
    });
    // Answers are used in the order they are queued: the dialog first, then this message.
    m_dialogs.answer(Dialogs::Ok);
    m_form->Textovtisk1Click();
    const auto shown = m_dialogs.take();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("nelze otevřít")))
        << qPrintable(shown[1].text);
    // A refused port undoes nothing: the settings were stored and the spool was written before the
    // port was tried.
    EXPECT_EQ(m_form->state().textPrint.PortTiskarny, missing);
    EXPECT_TRUE(m_form->state().textPrint.KondenzTisk);
    EXPECT_TRUE(QFile::exists(spool())); // written before the port refused it
}

TEST_F(TextPrintTest, SettingsAreSharedWithThePageSetUpAndATypedPortIsKept) {
    // Chosen in the text print (which then fails on the typed port lpt3, a queue here)...
    m_dialogs.answerDialog([](QDialog& d) {
        auto& dialog = static_cast<TFormTextTisk&>(d);
        dialog.CB_PortTiskarny->setCurrentText(QStringLiteral("lpt3"));
        dialog.RG_CPI->setItemIndex(2);
        dialog.TlOk->click();
        // The handler returns Rejected although OK was clicked. The settings are stored all the
        // same, as the check on the port below shows.
        return int(QDialog::Rejected);
    });
    m_dialogs.answer(Dialogs::Ok);
    m_form->Textovtisk1Click();
    EXPECT_EQ(m_form->state().textPrint.PortTiskarny, QStringLiteral("lpt3"));
    // ...shows in the page set-up's second page, and what is chosen there shows here.
    m_dialogs.answerDialog([](QDialog& d) {
        auto& setUp = static_cast<TFormNastavSes&>(d);
        EXPECT_EQ(setUp.RG_CPI->ItemIndex(), 2);
        EXPECT_EQ(setUp.RG_CPI->button(2)->text(), QStringLiteral("12 CPI"));
        EXPECT_EQ(setUp.CB_PortTiskarny->currentText(), QStringLiteral("lpt3"));
        // Changes two settings other than the pitch, so the last dialog can show both the values
        // chosen here and the 12 CPI kept from the first.
        setUp.RG_CestinaTiskarny->setItemIndex(2);
        setUp.Ch_StranaPredTisk->setChecked(true);
        setUp.BitBtn1->click();
        return setUp.result();
    });
    m_form->SBNastavStranuClick();
    m_dialogs.take();
    m_dialogs.answerDialog([](QDialog& d) {
        auto& dialog = static_cast<TFormTextTisk&>(d);
        EXPECT_EQ(dialog.RG_CestinaTiskarny->ItemIndex(), 2);
        EXPECT_TRUE(dialog.Ch_StranaPredTisk->isChecked());
        EXPECT_EQ(dialog.RG_CPI->ItemIndex(), 2);
        // Rejecting means nothing is printed, so no answer to a port message has to be queued.
        return int(QDialog::Rejected);
    });
    m_form->Textovtisk1Click();
}

TEST_F(TextPrintTest, F2PressesOkAndEnterMovesOn) {
    TextPrintSettings settings;
    settings.PortTiskarny = m_port;
    // The dialog is built directly on the settings and the sheet, without a viewer command, so
    // whatever reaches the port was printed by the dialog itself.
    TFormTextTisk dialog(settings, *m_form->c1);
    dialog.show();
    // Focus and key handling need a window that is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.CB_PortTiskarny->setFocus();
    QTest::keyClick(dialog.CB_PortTiskarny, Qt::Key_Return);
    EXPECT_FALSE(dialog.CB_PortTiskarny->hasFocus());
    // Enter has moved the focus to another widget, and F2 is sent to that one, so the key must
    // work outside the port field too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    // Untouched default settings give the same bytes as the "all off" case: no control codes and
    // no accents.
    EXPECT_EQ(bytes(m_port), QByteArray("cislo  \r\nkonec  "));
}

} // namespace
