// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/export/FileCommands.h"

#include "sheet/TF1Book.h"
#include "support/CodePage.h"
#include "tests/testsupport/ScriptedDialogs.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using Shown = ScriptedDialogs::Shown;

// Runs the commands that open a report, save it and save it as text, with scripted answers in
// place of the file dialogs and message boxes. Answers are queued before a command and used up in
// the order in which it asks; afterwards the tests examine the boxes shown, the files in a
// directory of their own and the book. The commands work on the fixture's book by reference, so a
// report that is opened replaces the contents of c1 itself.
class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = TestEnvironment::freshDir(QStringLiteral("soubory"));
        c1.SetCellText(1, 1, QStringLiteral("Příjmení"));
        c1.SetCellText(1, 2, QStringLiteral("Obec"));
        c1.SetCellText(2, 1, QStringLiteral("Dvořák"));
        c1.SetCellNumber(2, 2, 12);
    }

    // The second header cell is not looked at; the two texts with Czech letters and the number
    // stand for the whole.
    void expectReportContent() {
        EXPECT_EQ(c1.CellText(1, 1), QStringLiteral("Příjmení"));
        EXPECT_EQ(c1.CellText(2, 1), QStringLiteral("Dvořák"));
        EXPECT_EQ(c1.CellNumber(2, 2), 12);
    }

    // The marker text keeps a file that is absent apart from one that is empty.
    QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    QString m_dir;
    ScriptedDialogs dialogs;
    TF1Book c1;
    FileCommands commands{c1};
};

TEST_F(FileCommandsTest, SavedReportOpensAgainInBothFormats) {
    // The name is given without a suffix, so the filter index alone decides the format and the
    // ending.
    const std::pair<int, const char*> types[] = {{0, ".xls"}, {1, ".xlsx"}};
    for (const auto& [filterIndex, suffix] : types) {
        dialogs.answerFile(m_dir + QStringLiteral("/sestava"), filterIndex);
        commands.SpeedButton5Click();
        const QString path = m_dir + QStringLiteral("/sestava") + QLatin1String(suffix);
        ASSERT_TRUE(QFile::exists(path)) << suffix;

        // The book is altered after saving, so that the checks can only pass if opening really
        // brings the saved contents back.
        c1.SetCellText(1, 1, QStringLiteral("změněno"));
        c1.InsertSheets(1, 1);
        dialogs.answerFile(path);
        commands.SpeedButton4Click();
        EXPECT_EQ(c1.NumSheets(), 1) << "the whole book is replaced";
        expectReportContent();

        // take() also empties the record, so each round counts just its own two dialogs.
        const auto boxes = dialogs.take();
        ASSERT_EQ(boxes.size(), 2u) << suffix;
        EXPECT_EQ(boxes[0].kind, Shown::SaveFile);
        EXPECT_EQ(boxes[0].caption, QStringLiteral("Ulož si svou sestavu jako"));
        EXPECT_EQ(boxes[0].file.fileName, QStringLiteral("Sestava1"));
        EXPECT_EQ(boxes[1].kind, Shown::OpenFile);
        EXPECT_EQ(boxes[1].caption, QStringLiteral("Otevři svou sestavu"));
    }
}

TEST_F(FileCommandsTest, CancelledDialogsShowNothingAndChangeNothing) {
    // No value stands for a cancelled file dialog.
    dialogs.answerFile(std::nullopt);
    commands.SpeedButton4Click();
    dialogs.answerFile(std::nullopt);
    commands.SpeedButton5Click();
    dialogs.answerFile(std::nullopt);
    commands.Ulojakotext1Click();

    const auto boxes = dialogs.take();
    ASSERT_EQ(boxes.size(), 3u) << "the three file dialogs and no message";
    for (const Shown& box : boxes)
        EXPECT_NE(box.kind, Shown::MessageBox);
    expectReportContent();
    EXPECT_TRUE(QDir(m_dir).isEmpty());
}

TEST_F(FileCommandsTest, OnlyTheFileWorkRunsInTheWaitAfterItsDialog) {
    std::vector<size_t> dialogsBefore;
    // The hook receives the file work as a function and must call it, or nothing would be read or
    // written. It notes how many dialogs had been shown by then.
    commands.setWaiting([&](const std::function<void()>& work) {
        dialogsBefore.push_back(dialogs.shown().size());
        work();
    });
    dialogs.answerFile(std::nullopt);
    commands.SpeedButton5Click();
    dialogs.answerFile(m_dir + QStringLiteral("/a.xls"));
    commands.SpeedButton5Click();
    dialogs.answerFile(m_dir + QStringLiteral("/a.xls"));
    commands.SpeedButton4Click();
    dialogs.answerFile(m_dir + QStringLiteral("/a"));
    commands.Ulojakotext1Click();

    // Four commands give three entries: the cancelled save never reaches the hook. The others
    // enter it after the second, third and fourth dialog, so no dialog opens inside the wait.
    EXPECT_EQ(dialogsBefore, (std::vector<size_t>{2, 3, 4}));
    EXPECT_TRUE(QFile::exists(m_dir + QStringLiteral("/a.txt")));
}

TEST_F(FileCommandsTest, SheetFailuresShowTheErrorWithTheMessage) {
    // This file exists but is no workbook, so opening fails on its contents; the save below fails
    // on a directory that does not exist.
    QFile bad(m_dir + QStringLiteral("/nesestava.xls"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("toto není sešit");
    bad.close();
    const QString missingDir = m_dir + QStringLiteral("/chybi/sestava.xls");

    // Each failing command uses two answers, one for the file dialog and one for the error box.
    dialogs.answerFile(bad.fileName());
    dialogs.answer(Dialogs::Ok);
    commands.SpeedButton4Click();
    dialogs.answerFile(missingDir, 0);
    dialogs.answer(Dialogs::Ok);
    commands.SpeedButton5Click();

    const auto boxes = dialogs.take();
    ASSERT_EQ(boxes.size(), 4u);
    // Boxes 0 and 2 are the file dialogs.
    for (int i : {1, 3}) {
        EXPECT_EQ(boxes[i].kind, Shown::MessageBox);
        EXPECT_EQ(boxes[i].caption, QStringLiteral("Chyba"));
        EXPECT_EQ(boxes[i].icon, Dialogs::Icon::Error);
        EXPECT_EQ(boxes[i].buttons, Dialogs::Buttons::Ok);
        EXPECT_TRUE(boxes[i].text.startsWith(QStringLiteral("Chyba: ")))
            << qPrintable(boxes[i].text);
    }
    EXPECT_TRUE(boxes[1].text.contains(bad.fileName())) << qPrintable(boxes[1].text);
    EXPECT_TRUE(boxes[3].text.contains(missingDir)) << qPrintable(boxes[3].text);
    // A failed opening must leave the report that was loaded before as it was.
    expectReportContent();
    EXPECT_FALSE(QFile::exists(missingDir));
}

TEST_F(FileCommandsTest, TextFileGetsTxtOnlyWithoutAFullStopInItsName) {
    // A full stop in the directory name must not be taken for a suffix of the file.
    QDir(m_dir).mkdir(QStringLiteral("jan.novak"));
    const std::pair<const char*, const char*> cases[] = {
        {"/report", "/report.txt"},
        {"/report.old", "/report.old"},
        {"/jan.novak/report", "/jan.novak/report.txt"},
    };
    // Export mode: the sheet's own text in CP1250, no printer codes, no end after the last.
    const QByteArray expected = cp1250::encode(u"Příjmení  Obec      \r\nDvořák           12 ");
    for (const auto& [chosen, written] : cases) {
        dialogs.answerFile(m_dir + QLatin1String(chosen));
        commands.Ulojakotext1Click();
        EXPECT_EQ(read(m_dir + QLatin1String(written)), expected) << chosen;
    }
    const auto boxes = dialogs.take();
    ASSERT_EQ(boxes.size(), 3u) << "no message, no question";
    EXPECT_EQ(boxes[0].kind, Shown::SaveFile);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Uložit jako"));
    EXPECT_EQ(boxes[0].file.filters, QStringList{QStringLiteral("textový soubor (*.txt)")});
}

// The dialog asks before replacing the name typed; "report" becomes "report.txt" after it,
// so that name is asked about too: No shows the dialog again, Yes replaces the file.
TEST_F(FileCommandsTest, ReplacingTheTextFileIsAskedAlsoWhenTxtIsAdded) {
    const QString path = m_dir + QStringLiteral("/report.txt");
    // These 50 bytes are longer than the 42 of the new text, so a file that was not cut to its new
    // length would show a leftover tail.
    const QByteArray before("stary obsah, mnohem delsi nez nova sestava v textu");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(before);
    old.close();

    // No brings the file dialog back, so a third answer is needed to cancel it and end the
    // command.
    dialogs.answerFile(m_dir + QStringLiteral("/report"));
    dialogs.answer(Dialogs::No);
    dialogs.answerFile(std::nullopt);
    commands.Ulojakotext1Click();
    EXPECT_EQ(read(path), before);
    auto boxes = dialogs.take();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].kind, Shown::MessageBox);
    EXPECT_EQ(boxes[1].caption, QStringLiteral("Uložit jako"));
    EXPECT_EQ(boxes[1].text,
              QStringLiteral("Soubor report.txt již existuje.\rChcete jej nahradit?"));
    EXPECT_EQ(boxes[1].buttons, Dialogs::Buttons::YesNo);
    // No is the default, so simply confirming the box keeps the old file.
    EXPECT_EQ(boxes[1].defaultButton, Dialogs::No);
    EXPECT_EQ(boxes[2].kind, Shown::SaveFile);
    // The dialog comes back with the name as it was typed, without the added suffix.
    EXPECT_EQ(boxes[2].file.fileName, m_dir + QStringLiteral("/report"));

    dialogs.answerFile(m_dir + QStringLiteral("/report"));
    dialogs.answer(Dialogs::Yes);
    commands.Ulojakotext1Click();
    EXPECT_EQ(read(path), cp1250::encode(u"Příjmení  Obec      \r\nDvořák           12 "));
    // After Yes there is only the file dialog and the question, and no message of success.
    EXPECT_EQ(dialogs.take().size(), 2u);
}

TEST_F(FileCommandsTest, UnwritableTextFileIsReportedAndNotCreated) {
    // The error must name the path that was really tried, with the suffix, not the one typed.
    const QString target = m_dir + QStringLiteral("/chybi/report.txt");
    dialogs.answerFile(m_dir + QStringLiteral("/chybi/report"));
    dialogs.answer(Dialogs::Ok);
    commands.Ulojakotext1Click();

    const auto boxes = dialogs.take();
    // There is no question about replacing, because no report.txt exists there; the second box is
    // the error.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].caption, QStringLiteral("Chyba"));
    EXPECT_EQ(boxes[1].icon, Dialogs::Icon::Error);
    EXPECT_TRUE(boxes[1].text.contains(target)) << qPrintable(boxes[1].text);
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
