// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/export/FileCommands.h"

#include "sheet/TF1Book.h"
#include "support/IniFile.h"
#include "support/Paths.h"
#include "tests/report/export/TestDesktop.h"
#include "tests/testsupport/ScriptedDialogs.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// "Excel ..." on a desktop of the test's own, where a recorder opens .xls files.
class ExcelTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString missing = TestDesktop::missing();
        if (!missing.isEmpty())
            GTEST_SKIP() << qPrintable(missing);
        m_desktop = std::make_unique<TestDesktop>();
        c1.SetCellText(1, 1, QStringLiteral("Sestava skladu"));
        c1.SetCellNumber(2, 1, 1234.5);
    }

    void TearDown() override { QFile::remove(Paths::iniPath(QStringLiteral("Aliasy.ini"))); }

    // Points the Temp alias at a directory in the desktop's folder; returns the file the
    // command writes there.
    QString temp(const QString& subdir, bool create = true) {
        const QString dir = m_desktop->directory() + QLatin1Char('/') + subdir;
        if (create)
            QDir().mkpath(dir);
        IniFile(QStringLiteral("Aliasy.ini"))
            .writeString(QStringLiteral("Aliasy"), QStringLiteral("Temp"), dir);
        return dir + QStringLiteral("/TmpExcel.xls");
    }

    // The command showed this one box, with an OK button.
    void expectOnlyBox(const QString& caption, const QString& text, Dialogs::Icon icon) {
        ASSERT_EQ(dialogs.shown().size(), 1u);
        const auto& box = dialogs.shown()[0];
        EXPECT_EQ(box.caption, caption);
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.icon, icon);
        EXPECT_EQ(box.buttons, Dialogs::Buttons::Ok);
    }

    std::unique_ptr<TestDesktop> m_desktop;
    ScriptedDialogs dialogs;
    TF1Book c1;
    FileCommands commands{c1};
};

TEST_F(ExcelTest, ReportOpensInTheAssociatedProgram) {
    // A blank and Czech letters in the directory: the path still reaches it as one argument.
    // The directory does not exist yet (a first start): it is made.
    const QString path = temp(QStringLiteral("dočasné soubory"), false);
    commands.Excel1Click();

    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(m_desktop->arguments(), QStringList{path});
    EXPECT_TRUE(commands.ExeFileExcel().Associate());
    EXPECT_FALSE(commands.ExeFileExcel().Wait());

    TF1Book back;
    int type = 0;
    back.LoadFile(path, type);
    EXPECT_EQ(type, 4);
    EXPECT_EQ(back.CellText(1, 1), QStringLiteral("Sestava skladu"));
    EXPECT_EQ(back.CellNumber(2, 1), 1234.5);
}

TEST_F(ExcelTest, FileThatCannotBeMadeWarnsAndStartsNothing) {
    // The Temp directory would lie under a plain file.
    QFile(m_desktop->directory() + QStringLiteral("/soubor")).open(QIODevice::WriteOnly);
    const QString path = temp(QStringLiteral("soubor/tmp"), false);
    dialogs.answer(Dialogs::Ok);
    commands.Excel1Click();

    expectOnlyBox(QStringLiteral("Varování"),
                  QStringLiteral("Nelze vytvořit soubor pro aplikaci \"Excel\""),
                  Dialogs::Icon::Warning);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(commands.ExeFileExcel().ProcessId(), 0);
    EXPECT_EQ(commands.ExeFileExcel().ErrorCode(), 0) << "no start was tried";
}

TEST_F(ExcelTest, FailedStartShowsTheError) {
    const QString path = temp(QStringLiteral("tmp"));
    m_desktop->withoutPrograms();
    dialogs.answer(Dialogs::Ok);
    commands.Excel1Click();

    expectOnlyBox(QStringLiteral("Chyba"),
                  QStringLiteral("Aplikaci \"Excel\" se nepodařilo otevřít"), Dialogs::Icon::Error);
    EXPECT_TRUE(QFile::exists(path)) << "the file is written before the start";
    EXPECT_NE(commands.ExeFileExcel().ErrorCode(), 0);
    EXPECT_EQ(commands.ExeFileExcel().ProcessId(), 0);
}

} // namespace
