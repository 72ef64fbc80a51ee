// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/IniFile.h"
#include "support/Error.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Exercises IniFile against real files, checking both what it reads back and the bytes it leaves
// on disk. Each test names its own directory through iniIn, which only gives a path: the file
// appears with the first write. The refusal tests take the bytes before a bad change and compare
// them afterwards, so an exception alone is not enough to pass. The last test forks a second
// process that writes to the same file.
QString iniIn(const QString& test) {
    return TestEnvironment::freshDir(test) + QStringLiteral("/test.ini");
}

TEST(IniFile, CaseBlindNamesAndFileOrder) {
    IniFile ini(iniIn(QStringLiteral("order")));
    ini.writeString(QStringLiteral("Řádky"), QStringLiteral("Zeta"), QStringLiteral("1"));
    ini.writeString(QStringLiteral("Řádky"), QStringLiteral("Alfa"), QStringLiteral("2"));
    // Matches the first write despite the case, accented letters included, so it replaces 1 with
    // 3. The key keeps its first spelling and its place before Alfa, and no second section
    // appears.
    ini.writeString(QStringLiteral("ŘÁDKY"), QStringLiteral("zeta"), QStringLiteral("3"));
    EXPECT_EQ(ini.readString(QStringLiteral("řádky"), QStringLiteral("ZETA")), QStringLiteral("3"));
    EXPECT_EQ(ini.keys(QStringLiteral("Řádky")),
              QStringList({QStringLiteral("Zeta"), QStringLiteral("Alfa")}));
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("Řádky")}));
}

TEST(IniFile, DefaultsAndNumbers) {
    IniFile ini(iniIn(QStringLiteral("defaults")));
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")),
              QStringLiteral("d"));
    ini.writeString(QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("12x"));
    ini.writeInteger(QStringLiteral("S"), QStringLiteral("I"), -42);
    ini.writeString(QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("5"));
    // "12x" is not a number as a whole, so the default 7 comes back and not the leading 12.
    EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("N"), 7), 7);
    EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("I"), 7), -42);
    // A number other than 0 or 1 also reads as true; the default false shows that the stored 5 was
    // used.
    EXPECT_TRUE(ini.readBool(QStringLiteral("S"), QStringLiteral("B"), false));
    EXPECT_TRUE(ini.readBool(QStringLiteral("S"), QStringLiteral("missing"), true));
}

TEST(IniFile, FileIsCp1250WithCrLfAndValuesComeBackExactly) {
    const QString path = iniIn(QStringLiteral("bytes"));
    IniFile ini(path);
    // The outer spaces and the quotes would be lost to a reader that trims or unquotes values, and
    // Ú and ž test the encoding both ways.
    const QString tricky = QStringLiteral(" select * from \"Účty.dbf\" where a = 'ž' ");
    ini.writeString(QStringLiteral("Historie"), QStringLiteral("P1"), tricky);
    ini.writeString(QStringLiteral("Historie"), QStringLiteral("P2"), QStringLiteral("ž"));
    EXPECT_EQ(ini.readString(QStringLiteral("Historie"), QStringLiteral("P1")), tricky);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    EXPECT_TRUE(raw.startsWith("[Historie]\r\n"));
    // ž is the single byte 0x9E in CP1250, while UTF-8 would need two bytes.
    EXPECT_TRUE(raw.endsWith("P2=\x9E\r\n"));
}

TEST(IniFile, EraseAndRefuseBadNames) {
    const QString path = iniIn(QStringLiteral("erase"));
    IniFile ini(path);
    ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
    ini.writeString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2"));
    ini.writeString(QStringLiteral("B"), QStringLiteral("z"), QStringLiteral("3"));
    // Deleting ignores case just as reading does: a/X removes A/x and leaves y.
    ini.deleteKey(QStringLiteral("a"), QStringLiteral("X"));
    EXPECT_EQ(ini.keys(QStringLiteral("A")), QStringList({QStringLiteral("y")}));
    ini.eraseSection(QStringLiteral("b"));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("B")));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    // Each string is tried as a key and then as a section name. Such names could not be told apart
    // from the file's own syntax, or would lose their outer spaces when read.
    for (const char* bad : {"a=b", "[x", "y]", "line\nbreak", " lead", "trail ", ""}) {
        EXPECT_THROW(
            ini.writeString(QStringLiteral("A"), QString::fromLatin1(bad), QStringLiteral("v")),
            Error)
            << bad;
        EXPECT_THROW(
            ini.writeString(QString::fromLatin1(bad), QStringLiteral("k"), QStringLiteral("v")),
            Error)
            << bad;
    }
    // Values are freer than names: quotes and outer spaces are accepted above, but a line break
    // would start a new line in the file.
    EXPECT_THROW(ini.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("a\nb")),
                 Error);
    f.seek(0);
    EXPECT_EQ(f.readAll(), before);
}

TEST(IniFile, EditMakesSeveralChangesInOneWriteOrNone) {
    const QString path = iniIn(QStringLiteral("edit"));
    IniFile ini(path);
    ini.writeString(QStringLiteral("A"), QStringLiteral("old"), QStringLiteral("1"));
    ini.edit([](IniDocument& doc) {
        doc.setValue(QStringLiteral("Index"), QStringLiteral("x"), QStringLiteral("-"));
        doc.setSection(QStringLiteral("Index-x"), {{QStringLiteral("k"), QStringLiteral("v")}});
        // Erases section A, found without regard to case, so only the two sections added in this
        // edit remain, in the order they were added.
        doc.eraseSection(QStringLiteral("a"));
    });
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("Index"), QStringLiteral("Index-x")}));

    // A change that fails half-way writes nothing.
    const QByteArray before = [&] {
        // The file is closed again when the lambda returns, before the next edit runs.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_THROW(ini.edit([](IniDocument& doc) {
        // This change is valid by itself. If edits reached the disk one at a time, y would be in
        // the file when the bad name below throws.
        doc.setValue(QStringLiteral("Index"), QStringLiteral("y"), QStringLiteral("-"));
        doc.setValue(QStringLiteral("Index"), QStringLiteral("bad=name"), QStringLiteral("-"));
    }),
                 Error);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);

    // Nothing changed, nothing made: a missing file stays missing.
    const QString missing = iniIn(QStringLiteral("edit-none"));
    // An edit that does nothing and the erasing of a section that isn't there both count as no
    // change, so neither creates the file.
    IniFile(missing).edit([](IniDocument&) {});
    IniFile(missing).eraseSection(QStringLiteral("A"));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(IniFile, AFileThatCannotBeReadOrWrittenIsAnError) {
    // A directory where the file should be: no one, root included, can read or replace it.
    const QString path = iniIn(QStringLiteral("unreadable"));
    // Creates a directory named test.ini at the very path the IniFile is given.
    ASSERT_TRUE(QDir().mkpath(path));
    IniFile ini(path);
    EXPECT_THROW(ini.read(), Error);
    EXPECT_THROW(ini.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")),
                 Error);
    // A directory that cannot be made: its parent is a file.
    const QString dir = TestEnvironment::freshDir(QStringLiteral("blocked"));
    QFile block(dir + QStringLiteral("/file"));
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.close();
    // The ini directory would have to be made inside a regular file, so the write fails although
    // reading just finds nothing.
    IniFile below(dir + QStringLiteral("/file/ini/x.ini"));
    EXPECT_NO_THROW(below.read()); // missing: an empty file
    EXPECT_THROW(below.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")),
                 Error);
}

TEST(IniFile, ProgramsWritingInTurnKeepEachOthersChanges) {
    const QString path = iniIn(QStringLiteral("two-writers"));
    constexpr int Writes = 60;
    // Opens a new IniFile for each write, as separate programs would. The prefix in who keeps the
    // two sets of keys apart, so neither process overwrites the other's keys by design.
    auto writeAll = [&](const QString& who) {
        for (int i = 0; i < Writes; ++i)
            IniFile(path).writeInteger(QStringLiteral("S"), who + QString::number(i), i);
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            // An exception must not leave this block, or the child would unwind into the test
            // runner and carry on as a second copy of it. It becomes exit status 1, which the
            // parent checks.
            writeAll(QStringLiteral("child"));
        } catch (...) {
            _exit(1);
        }
        // _exit skips the exit handlers and the flushing of stdio buffers inherited from the
        // parent, which would otherwise run or print twice.
        _exit(0);
    }
    writeAll(QStringLiteral("parent"));
    int status = 0;
    // The child must have finished before the keys are counted.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // 60 keys from each process make 120; a writer that saved over the other's change from a stale
    // read would leave fewer.
    EXPECT_EQ(IniFile(path).keys(QStringLiteral("S")).size(), 2 * Writes);
}

} // namespace
