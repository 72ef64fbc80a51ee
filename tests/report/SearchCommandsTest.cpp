// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FormSestavaU.h"
#include "report/formhled.h"
#include "report/formradeku.h"
#include "report/hlstr.h"

#include "components/TKvEdit.h"
#include "components/TKvRadioGroup.h"
#include "components/TKvReal.h"
#include "sheet/ColorRef.h"
#include "sheet/F1FileType.h"
#include "sheet/TF1Book.h"
#include "sheet/files/xlsx/XlsxReader.h"
#include "sheet/model/Workbook.h"
#include "support/IniFile.h"
#include "tests/testsupport/LibreOffice.h"
#include "tests/testsupport/MarkFills.h"
#include "tests/testsupport/ScriptedDialogs.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

namespace {

/// A viewer over a report: a heading row, then names and amounts.
class SearchCommandsTest : public ::testing::Test {
protected:
    // The alias file is written before the viewer is constructed, so the viewer never runs against
    // a GLOBAL entry left by another test.
    void SetUp() override {
        IniFile(QStringLiteral("Aliasy.ini"))
            .writeString(QStringLiteral("Aliasy"), QStringLiteral("GLOBAL"),
                         TestEnvironment::freshDir(QStringLiteral("global")));
        m_form = std::make_unique<TFormSestava>();
        m_form->FormShow();
        c1().SetCellText(1, 1, QStringLiteral("Název"));
        c1().SetCellText(1, 2, QStringLiteral("Částka"));
        const char* names[] = {"jablka", "ČÍSLO", "hrušky", "švestky"};
        const double amounts[] = {10, 10.004, 10.005, 3};
        // Names and amounts go to rows 2 to 5, below the headings. The amounts 10.004 and 10.005
        // sit on either side of the rounding to hundredths: the first counts as 10.00 and the
        // second as 10.01, which decides whether a search up to 10 takes them.
        for (int i = 0; i < 4; ++i) {
            c1().SetCellText(i + 2, 1, QString::fromUtf8(names[i]));
            c1().SetCellNumber(i + 2, 2, amounts[i]);
        }
    }
    TF1Book& c1() { return *m_form->c1; }
    const Sheet& sheet() { return c1().activeSheet(); }

    /// Answers the next find dialog: checks it shows the stored condition, then fills it.
    void answerFind(const std::function<void(TFormHledej&)>& fill, bool confirm = true) {
        // The handler runs only when a command opens the dialog, after this method has returned,
        // so fill and confirm are captured by value. The stored condition is also read at that
        // moment, which makes each call check what the previous confirmed search left behind.
        m_dialogs.answerDialog([this, fill, confirm](QDialog& d) {
            auto& find = static_cast<TFormHledej&>(d);
            const SearchCondition& was = m_form->search();
            EXPECT_EQ(find.RadioGroup1->ItemIndex(), was.VolbaHledani);
            EXPECT_EQ(find.Field1->Castka(), was.HledatOd);
            EXPECT_EQ(find.Field2->Castka(), was.HledatDo);
            EXPECT_EQ(find.OField1->text(), was.HledanyText);
            EXPECT_EQ(find.GroupBox1->isHidden(), was.VolbaHledani == 1);
            // Row hiding is not remembered with the condition: the box must start unchecked even
            // after a marking that had it set.
            EXPECT_FALSE(find.ChSkryjRadek->isChecked());
            fill(find);
            return int(confirm ? QDialog::Accepted : QDialog::Rejected);
        });
    }
    // Choice 0 searches amounts. The lambda copies the two pointers, not the characters, so the
    // strings must live until the dialog has been answered; literals do.
    static std::function<void(TFormHledej&)> numbers(const char* from, const char* to,
                                                     bool hide = false) {
        return [=](TFormHledej& f) {
            f.RadioGroup1->setItemIndex(0);
            f.Field1->setText(QString::fromLatin1(from));
            f.Field2->setText(QString::fromLatin1(to));
            f.ChSkryjRadek->setChecked(hide);
        };
    }
    // Choice 1 searches text. Here the capture copies the QString itself, so a temporary needle is
    // fine.
    static std::function<void(TFormHledej&)> text(const QString& needle, bool caseBlind = true) {
        return [=](TFormHledej& f) {
            f.RadioGroup1->setItemIndex(1);
            f.OField1->setText(needle);
            f.CheckBox1->setChecked(caseBlind);
        };
    }
    void expectCursor(int row, int col) {
        EXPECT_EQ(c1().Row(), row);
        EXPECT_EQ(c1().Col(), col);
        EXPECT_EQ(c1().SelectionCount(), 1);
    }
    // Expects exactly two recorded dialogs since the last take(): the find dialog at index 0 and
    // the message at index 1. The ASSERT leaves this helper before shown[1] could be read out of
    // range. Taking the record also empties it for the next check.
    void expectNotFound() {
        const auto shown = m_dialogs.take();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].text, QStringLiteral("Neúspěšné hledání"));
        EXPECT_EQ(shown[1].icon, Dialogs::Icon::Question);
        EXPECT_EQ(shown[1].buttons, Dialogs::Buttons::Ok);
    }

    // Declared before m_form, so it is built first and destroyed last and is there for the
    // viewer's whole life.
    ScriptedDialogs m_dialogs;
    std::unique_ptr<TFormSestava> m_form;
};

TEST_F(SearchCommandsTest, TheSearchMenuAndItsButtonsAreEnabled) {
    for (const char* name : {"Najdidek1", "Najdistrnku1", "Oznavybranpoloky1", "Zruznaky1",
                             "Najdi1", "Najdidal1", "Souetoznaenchoblast1", "Kalkul"})
        EXPECT_TRUE(m_form->action(QString::fromLatin1(name))->isEnabled()) << name;
    // findChild matches both the object name and the type, so each name here has to belong to a
    // QToolButton.
    for (const char* name : {"SBNajdiRadek", "SBOznac", "SBZrusZnacky", "SBHledej", "SBHledejDalsi",
                             "SBSuma", "SBKalkul"})
        EXPECT_TRUE(m_form->findChild<QToolButton*>(QString::fromLatin1(name))->isEnabled())
            << name;
}

TEST_F(SearchCommandsTest, TheFindDialogSwitchesItsGroupsAndCopiesOdIntoAnEmptyDo) {
    // This dialog is never shown. The checks use isHidden(), which tells whether a widget was
    // hidden explicitly; isVisible() would be false for all of them.
    TFormHledej dialog;
    dialog.load(m_form->search());
    EXPECT_TRUE(dialog.ChSkryjRadek->isHidden());
    EXPECT_EQ(dialog.Field1->text(), QStringLiteral("0,0000"));
    dialog.RadioGroup1->setItemIndex(1);
    EXPECT_TRUE(dialog.GroupBox1->isHidden());
    EXPECT_FALSE(dialog.GroupBox3->isHidden());
    EXPECT_EQ(dialog.OField1->maxLength(), 25);

    // Leaving the field is simulated by calling the handler directly. Field2 holds no amount yet,
    // so 2,5 is copied into it and shown with four decimals.
    dialog.Field1->setText(QStringLiteral("2,5"));
    dialog.Field1Exit();
    EXPECT_EQ(dialog.Field2->text(), QStringLiteral("2,5000"));
    // With 3 already in Field2 the same handler must not overwrite it with 1; the text is only
    // reformatted to 3,0000.
    dialog.Field1->setText(QStringLiteral("1"));
    dialog.Field2->setText(QStringLiteral("3"));
    dialog.Field1Exit();
    EXPECT_EQ(dialog.Field2->text(), QStringLiteral("3,0000"));
}

TEST_F(SearchCommandsTest, MarkingProcessesTheUsedAreaAndPutsTheCursorBack) {
    // A selection of one cell stands for the whole used area, so rows 1 to 5 are processed and not
    // just row 3.
    c1().SetSelection(3, 2, 3, 2);
    answerFind([](TFormHledej& f) {
        EXPECT_FALSE(f.ChSkryjRadek->isHidden());
        numbers("0", "10", true)(f);
    });
    m_form->SBOznacClick();
    // Expected marks for rows 1 to 5, by column, for the range 0 to 10. In column 2 the amounts
    // 10, 10.004 (as 10.00) and 3 match, while 10.005 (as 10.01) does not. Headings and names
    // never match a condition on amounts.
    const char expected[5][2] = {{0, 0}, {0, 'N'}, {0, 'N'}, {0, 0}, {0, 'N'}};
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 2; ++c)
            EXPECT_EQ(markFillOf(sheet(), r, c), expected[r - 1][c - 1]) << r << "," << c;
    // Hiding applies to rows without a single match: the heading row and row 4 with 10.005.
    EXPECT_TRUE(c1().RowHidden(1));
    EXPECT_TRUE(c1().RowHidden(4));
    EXPECT_FALSE(c1().RowHidden(5));
    expectCursor(3, 2);
    EXPECT_EQ(m_form->search().HledatDo, Amount::fromInteger(10));

    // A rectangle: only it is processed, the text condition case-blind the Czech way.
    c1().SetSelection(2, 1, 3, 2);
    // The needle "čís" has to find "ČÍSLO" in row 3, so accented letters must be folded as well.
    // By now the stored condition is the range 0 to 10, which answerFind checks on the way.
    answerFind(text(QStringLiteral("čís")));
    m_form->SBOznacClick();
    EXPECT_EQ(markFillOf(sheet(), 3, 1), 'T');
    // This cell was marked 'N' by the first run. The text condition does not match its 10, so the
    // second run clears it.
    EXPECT_EQ(markFillOf(sheet(), 2, 2), 0) << "every cell of the rectangle is set again";
    EXPECT_EQ(markFillOf(sheet(), 5, 2), 'N') << "outside the rectangle";
    // After a rectangle the cursor ends in its top left cell.
    expectCursor(2, 1);

    // Cancelled: the condition and the marks stay.
    answerFind(numbers("99", "99"), false);
    m_form->SBOznacClick();
    // The handler had already switched the dialog to choice 0 before rejecting it, so a 1 here
    // proves that nothing was copied back.
    EXPECT_EQ(m_form->search().VolbaHledani, 1);
    EXPECT_EQ(markFillOf(sheet(), 3, 1), 'T');
}

TEST_F(SearchCommandsTest, RemovingMarksAsksThenShowsRowsAndClearsFills) {
    answerFind(numbers("0", "10", true));
    m_form->SBOznacClick();
    // Row 4 is hidden at this point, since 10.005 is out of range. The cursor waits there to show
    // at the end that removing the marks does not move it.
    c1().SetSelection(4, 1, 4, 1);
    // Drops the find dialog from the record, so that the question is entry 0 below.
    m_dialogs.take();

    m_dialogs.answer(Dialogs::No);
    m_form->SBZrusZnackyClick();
    EXPECT_EQ(m_dialogs.shown().at(0).text, QStringLiteral("Přejete si zrušit všechny značky"));
    EXPECT_TRUE(c1().RowHidden(1));

    m_dialogs.answer(Dialogs::Yes);
    m_form->SBZrusZnackyClick();
    for (int r = 1; r <= 5; ++r) {
        EXPECT_FALSE(c1().RowHidden(r));
        EXPECT_EQ(markFillOf(sheet(), r, 2), 0);
    }
    expectCursor(4, 1);
}

TEST_F(SearchCommandsTest, FindStartsAtTheCursorAndFindNextGoesOnWithoutWrapAround) {
    c1().SetSelection(2, 2, 2, 2);
    // The range 10 to 10 matches two cells, row 2 with 10 and row 3 with 10.004, which gives find
    // next exactly one more hit.
    answerFind(numbers("10", "10"));
    m_form->SBHledejClick();
    expectCursor(2, 2); // the matching start cell itself
    // A found cell is also scrolled to the top left corner of the window.
    EXPECT_EQ(c1().TopRow(), 2);
    EXPECT_EQ(c1().LeftCol(), 2);

    m_form->SBHledejDalsiClick(); // from the last column on to the next row
    expectCursor(3, 2);
    // The answer is queued before the click, because the message is opened and answered inside the
    // command.
    m_dialogs.answer(Dialogs::Ok);
    m_form->SBHledejDalsiClick();
    expectCursor(3, 2);
    expectNotFound(); // 10.005 is 10.01: nothing after 10.004, and no wrap-around

    c1().SetSelection(3, 1, 3, 1);
    answerFind(text(QStringLiteral("jablka")));
    m_dialogs.answer(Dialogs::Ok);
    m_form->SBHledejClick(); // "jablka" lies above
    expectNotFound();
    expectCursor(3, 1);
}

TEST_F(SearchCommandsTest, GoToARowPutsItAtTheTop) {
    // The fraction is cut off, not rounded: 40,9 leads to row 40. That row lies below the five
    // rows of data, so the target is not limited to the used area.
    m_dialogs.answerDialog([](QDialog& d) {
        static_cast<TFormRadek&>(d).Field1->setText(QStringLiteral("40,9"));
        return int(QDialog::Accepted);
    });
    c1().SetCol(2);
    m_form->SBNajdiRadekClick();
    EXPECT_EQ(c1().Row(), 40);
    EXPECT_EQ(c1().Col(), 2);
    EXPECT_EQ(c1().TopRow(), 40);
}

TEST_F(SearchCommandsTest, GoToAPageOfAPaginatedReport) {
    for (int row = 6; row <= 400; ++row)
        c1().SetCellNumber(row, 2, row);
    // The number of pages is read from the sheet and only a minimum is required. Page 3 must
    // exist, and it must start below row 1 so that a jump to it differs from a return to the top.
    const int pages = c1().PageCount();
    ASSERT_GE(pages, 3);
    int sheetOfPage = 0, row = 0, col = 0;
    c1().GetPageStart(3, sheetOfPage, row, col);
    ASSERT_GT(row, 1);

    // Only the pointer is captured, so the caller's string must outlive the dialog. That is why
    // the loop below keeps its bytes in a local QByteArray.
    const auto answerPage = [this](const char* page) {
        m_dialogs.answerDialog([page](QDialog& d) {
            static_cast<THlStrany&>(d).Field1->setText(QString::fromLatin1(page));
            return int(QDialog::Accepted);
        });
    };
    c1().SetSelection(50, 1, 50, 1);
    // Cut down to page 3, like the row number above.
    answerPage("3,99");
    m_form->SpeedButton12Click();
    expectCursor(row, col);
    EXPECT_EQ(c1().TopRow(), row);
    m_dialogs.take();

    // The two nearest invalid numbers, one below the first page and one past the last. Both bring
    // the error message and leave the cursor in row 1.
    for (const QString& page : {QStringLiteral("0"), QString::number(pages + 1)}) {
        const QByteArray number = page.toLatin1();
        answerPage(number.constData());
        m_dialogs.answer(Dialogs::Ok);
        m_form->SpeedButton12Click();
        const auto shown = m_dialogs.take();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].text, QStringLiteral("Neplatné číslo strany"));
        EXPECT_EQ(shown[1].icon, Dialogs::Icon::Error);
        EXPECT_EQ(c1().Row(), 1);
    }

    // The cursor is moved away from row 1 again, otherwise the check after the cancelled dialog
    // would prove nothing.
    c1().SetSelection(50, 1, 50, 1);
    m_dialogs.answerDialog([](QDialog&) { return int(QDialog::Rejected); });
    m_form->SpeedButton12Click();
    EXPECT_EQ(c1().Row(), 1) << "row 1 also after Storno";
}

TEST_F(SearchCommandsTest, MarkedReportSavedAsXlsOpensInLibreOfficeWithTheFills) {
    if (!LibreOffice::available())
        GTEST_SKIP() << "soffice is not installed";
    answerFind(numbers("3", "3"));
    m_form->SBOznacClick();
    answerFind(text(QStringLiteral("HRUŠ")));
    // Only column 1 is selected, because a marking sets every cell it covers again: over the whole
    // area it would clear the 'N' of the amount in row 5.
    c1().SetSelection(1, 1, 5, 1);
    m_form->SBOznacClick();
    const QString dir = TestEnvironment::freshDir(QStringLiteral("marks"));
    const QString out = TestEnvironment::freshDir(QStringLiteral("marks-lo"));
    c1().SaveFile(dir + QStringLiteral("/marked.xls"), F1FileExcel97);
    ASSERT_TRUE(
        LibreOffice::convert({dir + QStringLiteral("/marked.xls")}, QStringLiteral("xlsx"), out));
    const auto back = XlsxReader::fromFile(out + QStringLiteral("/marked.xlsx"));
    // LibreOffice has no pattern fills: it shows the sparse pattern as a solid fill of the
    // mixed colour, a light red or a light blue.
    const Sheet& s = back->sheet(1);
    // Turns a fill back into a mark: 0 for no pattern, 'N' for a mainly red solid fill, 'T' for a
    // mainly blue one. Any other pattern is treated as black, where no channel is larger, and
    // gives '?'. The explicit return type is needed because the returns mix int and char.
    const auto shade = [&s](int row, int col) -> char {
        const CellStyle& style = s.style(row, col);
        if (style.pattern == 0)
            return 0;
        const QRgb c = style.pattern == 1 ? style.patternFore : 0;
        if (qRed(c) > qBlue(c) && qRed(c) > qGreen(c))
            return 'N';
        return qBlue(c) > qRed(c) && qBlue(c) > qGreen(c) ? 'T' : '?';
    };
    EXPECT_EQ(shade(5, 2), 'N');
    EXPECT_EQ(shade(4, 1), 'T');
    // The second pair are cells that neither condition matches, so they must come back without a
    // fill.
    EXPECT_EQ(shade(2, 2), 0);
    EXPECT_EQ(shade(2, 1), 0);
}

} // namespace
