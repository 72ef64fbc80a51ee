// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/export/SouboroveOperace.h"

#include "sheet/TF1Book.h"
#include "support/CodePage.h"
#include "tests/testsupport/ScriptedDialogs.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using Shown = ScriptedDialogs::Shown;

// Drives the report's open, save and save-as-text commands through scripted dialogs and checks the
// files, the book and the dialogs shown. Each test starts with a small book of two rows and two
// columns and a fresh folder. Answers must be queued before the click that uses them, in the order
// its dialogs appear; dialogs.take() then hands over what was shown. The commands work on the same
// c1 the tests read, so a loaded file shows up there directly.
class SouboroveOperaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = TestEnvironment::freshDir(QStringLiteral("soubory"));
        c1.SetCellText(1, 1, QStringLiteral("Příjmení"));
        c1.SetCellText(1, 2, QStringLiteral("Obec"));
        c1.SetCellText(2, 1, QStringLiteral("Dvořák"));
        c1.SetCellNumber(2, 2, 12);
    }

    void expectReportContent() {
        EXPECT_EQ(c1.CellText(1, 1), QStringLiteral("Příjmení"));
        EXPECT_EQ(c1.CellText(2, 1), QStringLiteral("Dvořák"));
        EXPECT_EQ(c1.CellNumber(2, 2), 12);
    }

    // The marker text keeps a file that cannot be opened distinct from an empty one.
    QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    QString m_dir;
    ScriptedDialogs dialogs;
    TF1Book c1;
    // Declared after c1 because it is constructed with it, and so is also destroyed before it.
    SouboroveOperace prikazy{c1};
};

TEST_F(SouboroveOperaceTest, SavedReportOpensAgainInBothFormats) {
    // The chosen name has no suffix, so the filter index decides it: 0 turns sestava into
    // sestava.xls and 1 into sestava.xlsx.
    const std::pair<int, const char*> types[] = {{0, ".xls"}, {1, ".xlsx"}};
    for (const auto& [filterIndex, suffix] : types) {
        dialogs.answerFile(m_dir + QStringLiteral("/sestava"), filterIndex);
        prikazy.SpeedButton5Click();
        const QString path = m_dir + QStringLiteral("/sestava") + QLatin1String(suffix);
        ASSERT_TRUE(QFile::exists(path)) << suffix;

        // The book is spoiled in two ways, a changed cell and a second sheet, so an open that did
        // nothing or only merged cells would fail the checks.
        c1.SetCellText(1, 1, QStringLiteral("změněno"));
        c1.InsertSheets(1, 1);
        dialogs.answerFile(path);
        prikazy.SpeedButton4Click();
        EXPECT_EQ(c1.NumSheets(), 1) << "the whole book is replaced";
        expectReportContent();

        // Taking the record also empties it, so the second format again counts just its own save
        // and open dialogs.
        const auto boxes = dialogs.take();
        ASSERT_EQ(boxes.size(), 2u) << suffix;
        EXPECT_EQ(boxes[0].kind, Shown::SaveFile);
        EXPECT_EQ(boxes[0].caption, QStringLiteral("Ulož si svou sestavu jako"));
        EXPECT_EQ(boxes[0].file.fileName, QStringLiteral("Sestava1"));
        EXPECT_EQ(boxes[1].kind, Shown::OpenFile);
        EXPECT_EQ(boxes[1].caption, QStringLiteral("Otevři svou sestavu"));
    }
}

TEST_F(SouboroveOperaceTest, CancelledDialogsShowNothingAndChangeNothing) {
    // No file name stands for a cancelled dialog.
    dialogs.answerFile(std::nullopt);
    prikazy.SpeedButton4Click();
    dialogs.answerFile(std::nullopt);
    prikazy.SpeedButton5Click();
    dialogs.answerFile(std::nullopt);
    prikazy.Ulojakotext1Click();

    const auto boxes = dialogs.take();
    ASSERT_EQ(boxes.size(), 3u) << "the three file dialogs and no message";
    for (const Shown& box : boxes)
        EXPECT_NE(box.kind, Shown::MessageBox);
    expectReportContent();
    EXPECT_TRUE(QDir(m_dir).isEmpty());
}

TEST_F(SouboroveOperaceTest, OnlyTheFileWorkRunsInTheWaitAfterItsDialog) {
    std::vector<size_t> dialogsBefore;
    // The command hands its file work to this function, which must call it or nothing gets read or
    // written. The number of dialogs shown so far tells when the wait began.
    prikazy.setCekani([&](const std::function<void()>& prace) {
        dialogsBefore.push_back(dialogs.shown().size());
        prace();
    });
    dialogs.answerFile(std::nullopt);
    prikazy.SpeedButton5Click();
    dialogs.answerFile(m_dir + QStringLiteral("/a.xls"));
    prikazy.SpeedButton5Click();
    dialogs.answerFile(m_dir + QStringLiteral("/a.xls"));
    prikazy.SpeedButton4Click();
    dialogs.answerFile(m_dir + QStringLiteral("/a"));
    prikazy.Ulojakotext1Click();

    // The cancelled save shows dialog 1 and starts no wait. The save, the open and the text export
    // then show dialogs 2, 3 and 4, and each starts its wait after its own.
    EXPECT_EQ(dialogsBefore, (std::vector<size_t>{2, 3, 4}));
    EXPECT_TRUE(QFile::exists(m_dir + QStringLiteral("/a.txt")));
}

TEST_F(SouboroveOperaceTest, SheetFailuresShowTheErrorWithTheMessage) {
    QFile bad(m_dir + QStringLiteral("/nesestava.xls"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("toto není sešit");
    bad.close();
    const QString missingDir = m_dir + QStringLiteral("/chybi/sestava.xls");

    // Two answers are needed for one click: the file dialog's, then the Ok that closes the error
    // message.
    dialogs.answerFile(bad.fileName());
    dialogs.answer(Dialogs::Ok);
    prikazy.SpeedButton4Click();
    dialogs.answerFile(missingDir, 0);
    dialogs.answer(Dialogs::Ok);
    prikazy.SpeedButton5Click();

    const auto boxes = dialogs.take();
    ASSERT_EQ(boxes.size(), 4u);
    // Dialogs alternate here: 0 is the open dialog and 2 the save dialog, each followed by its
    // error message.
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
    // The book must survive a failed open with its old content.
    expectReportContent();
    EXPECT_FALSE(QFile::exists(missingDir));
}

TEST_F(SouboroveOperaceTest, TextFileGetsTxtOnlyWithoutAFullStopInItsName) {
    // A full stop in a folder's name must not count as a suffix of the file.
    QDir(m_dir).mkdir(QStringLiteral("jan.novak"));
    // An existing file is replaced without a question.
    QFile old(m_dir + QStringLiteral("/report.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old text has 50 bytes and the expected one 42, so a file overwritten without being cut
    // short would keep a tail and fail the comparison.
    old.write("stary obsah, mnohem delsi nez nova sestava v textu");
    old.close();

    // The first and third names have no full stop in their last part and get .txt; report.old
    // keeps its name.
    const std::pair<const char*, const char*> cases[] = {
        {"/report", "/report.txt"},
        {"/report.old", "/report.old"},
        {"/jan.novak/report", "/jan.novak/report.txt"},
    };
    // Export mode: the sheet's own text in CP1250, no printer codes, no end after the last.
    const QByteArray expected = cp1250::encode(u"Příjmení  Obec      \r\nDvořák           12 ");
    for (const auto& [chosen, written] : cases) {
        dialogs.answerFile(m_dir + QLatin1String(chosen));
        prikazy.Ulojakotext1Click();
        EXPECT_EQ(read(m_dir + QLatin1String(written)), expected) << chosen;
    }
    const auto boxes = dialogs.take();
    ASSERT_EQ(boxes.size(), 3u) << "no message, no question";
    EXPECT_EQ(boxes[0].kind, Shown::SaveFile);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Uložit jako"));
    EXPECT_EQ(boxes[0].file.filters, QStringList{QStringLiteral("textový soubor (*.txt)")});
}

TEST_F(SouboroveOperaceTest, UnwritableTextFileIsReportedAndNotCreated) {
    // The folder chybi does not exist. The message must name the final path, with the .txt that
    // the chosen name lacked.
    const QString target = m_dir + QStringLiteral("/chybi/report.txt");
    dialogs.answerFile(m_dir + QStringLiteral("/chybi/report"));
    dialogs.answer(Dialogs::Ok);
    prikazy.Ulojakotext1Click();

    const auto boxes = dialogs.take();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].caption, QStringLiteral("Chyba"));
    EXPECT_EQ(boxes[1].icon, Dialogs::Icon::Error);
    EXPECT_TRUE(boxes[1].text.contains(target)) << qPrintable(boxes[1].text);
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
