// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DesktopEntry.h"
#include "support/Error.h"
#include "tests/testsupport/LauncherFiles.h"
#include "tests/testsupport/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Checks how the Exec line of a desktop entry becomes a program with its arguments for one
// document. The tests write an entry to disk, load it and compare the list of words, with this
// path as the document; its space shows whether it stays one word.
const QString file = QStringLiteral("/data/my report.xls");

// Writes the entry into a fresh directory and returns the command it gives for the document.
QStringList commandOf(const QByteArray& entry) {
    const QString path = LauncherFiles::write(
        TestEnvironment::freshDir(QStringLiteral("entry")) + QStringLiteral("/app.desktop"), entry);
    return DesktopEntry(path).commandFor(file);
}

struct ExecCase {
    const char* exec;
    QStringList command;
};

TEST(LauncherDesktopEntry, FillsTheFieldCodesOfTheExecLine) {
    // A line without a file code gets the document at its end, and codes such as %d and %v vanish.
    // Backslashes are undone twice, first for the value and then for the quotes: the four in the
    // file become two, then one. For the same reason \s is already a space when the words are
    // split, so prog\sx gives prog and x.
    const ExecCase cases[] = {
        {"prog %f", {"prog", file}},
        {"prog %U --new", {"prog", file, "--new"}},
        {"prog --file=%u", {"prog", "--file=" + file}},
        {"prog", {"prog", file}},
        {"prog %d %D %n %N %v %m %F", {"prog", file}},
        {"prog 100%% %F", {"prog", "100%", file}},
        {"\"/opt/my app/bin/calc\" %f", {"/opt/my app/bin/calc", file}},
        {"prog \"a\\\\\\\\b\" %f", {"prog", "a\\b", file}},
        {"prog\\sx %f", {"prog", "x", file}},
    };
    for (const ExecCase& c : cases)
        EXPECT_EQ(commandOf(QByteArray("[Desktop Entry]\nName=App\nExec=") + c.exec + '\n'),
                  c.command)
            << c.exec;
}

TEST(LauncherDesktopEntry, IconNameAndLocationCodes) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("codes"));
    const QString path =
        LauncherFiles::write(dir + QStringLiteral("/app.desktop"),
                             "# comment\n[Desktop Entry]\nName=Sheet\nName[cs]=Tabulka\n"
                             "Icon=sheet-icon\nExec=prog %i %c %k %f\n"
                             "[Desktop Action new]\nExec=other %f\n");
    const DesktopEntry entry(path);
    // %i expands to two words, %c to the translated name and %k to the path of the entry. The Exec
    // line of the action group below must not replace the main one.
    EXPECT_EQ(entry.commandFor(file),
              (QStringList{"prog", "--icon", "sheet-icon", "Tabulka", path, file}));
    EXPECT_EQ(entry.localizedValue(QStringLiteral("Name")), QStringLiteral("Tabulka"));
    // value() ignores translations, unlike localizedValue() above.
    EXPECT_EQ(entry.value(QStringLiteral("Name")), QStringLiteral("Sheet"));
    // Without an icon %i stands for nothing.
    EXPECT_EQ(commandOf("[Desktop Entry]\nExec=prog %i %f\n"), (QStringList{"prog", file}));
}

TEST(LauncherDesktopEntry, NoExecLineNoCommandAndAMissingFileThrows) {
    // An Exec line in another group does not count, and the result is an empty list, not an
    // exception.
    EXPECT_TRUE(commandOf("[Desktop Entry]\nName=App\n[Other]\nExec=prog %f\n").isEmpty());
    EXPECT_THROW(DesktopEntry(TestEnvironment::root() + QStringLiteral("/none.desktop")), Error);
}

} // namespace
