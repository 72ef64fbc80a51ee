// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FilePaths.h"
#include "app/SqlHistory.h"
#include "app/StartArguments.h"
#include "app/TableBrowser.h"
#include "support/Paths.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Checks the statement history, the path helpers, the table browser and the start arguments
// against expected values, using real files where files matter. This helper makes the small files
// that the tests list or measure. An ASSERT in it leaves only the helper, so the calling test runs
// on after a failure here.
void touch(const QString& path, const QByteArray& bytes = "x") {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(SqlHistory, HundredsOfStatementsComeBackExactly) {
    // Removes a list left by an earlier run.
    QFile::remove(Paths::iniPath(QStringLiteral("tek_dbf.ini")));
    QStringList statements;
    // Each statement carries Czech letters, both kinds of quotes and a trailing blank, and arg()
    // puts the number in both %1 places, so a lost or swapped entry shows.
    for (int i = 0; i < 400; ++i)
        statements.append(QStringLiteral("select * from \"Žluťoučký kůň %1.dbf\" where NAZEV = "
                                         "'Příliš \"úpěl\"' and X=%1 ")
                              .arg(i));
    // The next three try what an ini file could alter: a blank at the start, quotes at both ends,
    // and the characters = ; [ ] inside a value.
    statements.append(QStringLiteral(" leading blank"));
    statements.append(QStringLiteral("'quoted'"));
    statements.append(QStringLiteral("a = b ; [c]"));
    SqlHistory().save(statements);
    // A second object does the loading, so the list cannot come from the memory of the one that
    // saved it.
    EXPECT_EQ(SqlHistory().load(), statements);
    // A shorter list replaces the longer one whole.
    SqlHistory().save({QStringLiteral("select 1")});
    // The earlier list held 400 + 3 = 403 statements; any left over would appear after the single
    // new one.
    EXPECT_EQ(SqlHistory().load(), QStringList{QStringLiteral("select 1")});
}

TEST(SqlHistory, NoFileIsAnEmptyHistoryAndLineBreaksBecomeBlanks) {
    EXPECT_TRUE(SqlHistory(QStringLiteral("neni_tu.ini")).load().isEmpty());
    SqlHistory history(QStringLiteral("zlom.ini"));
    // CR LF must turn into one blank, not two, and a lone LF into one as well.
    history.save({QStringLiteral("select *\r\nfrom a\nwhere b")});
    EXPECT_EQ(history.load(), QStringList{QStringLiteral("select * from a where b")});
}

TEST(FilePaths, NameAndDirectoryParts) {
    using namespace FilePaths;
    EXPECT_EQ(JmenoSouboru(QStringLiteral("/data/firma/faktury.dbf")),
              QStringLiteral("faktury.dbf"));
    EXPECT_EQ(CestaSouboru(QStringLiteral("/data/firma/faktury.dbf")),
              QStringLiteral("/data/firma/"));
    EXPECT_EQ(JmenoSouboru(QStringLiteral("faktury.dbf")), QStringLiteral("faktury.dbf"));
    // A bare name has an empty directory part, not "./"; the next line checks the reverse, a
    // directory without a name.
    EXPECT_EQ(CestaSouboru(QStringLiteral("faktury.dbf")), QString());
    EXPECT_EQ(JmenoSouboru(QStringLiteral("/data/")), QString());
}

TEST(FilePaths, SizeOfAReadOnlyFileAndNothingForTheUnreadable) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("size"));
    const QString file = dir + "/ro.dbf";
    touch(file, QByteArray(1234, 'a'));
    // Without write permission the size must still be found, so fileSize() may not depend on
    // opening for writing.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    EXPECT_EQ(FilePaths::fileSize(file), 1234);
    // No value, rather than 0, keeps a missing file or a directory apart from an empty file.
    EXPECT_FALSE(FilePaths::fileSize(dir + "/missing.dbf").has_value());
    EXPECT_FALSE(FilePaths::fileSize(dir).has_value());
}

TEST(TableBrowser, ListsTablesCaseBlindAndFollowsTheMask) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("browse"));
    // The upper-case A.DBF must be listed although the masks are in lower case, while notes.txt
    // and d.dbt must be left out.
    for (const char* name : {"b.dbf", "A.DBF", "c.db", "notes.txt", "d.dbt"})
        touch(dir + "/" + name);
    // Made before "archiv" but expected after it, so the listing cannot simply follow the order of
    // creation.
    QDir(dir).mkdir(QStringLiteral("Účetnictví"));
    QDir(dir).mkdir(QStringLiteral("archiv"));
    TableBrowser browser(dir);
    EXPECT_EQ(browser.files(), (QStringList{"A.DBF", "b.dbf", "c.db"}));
    const auto filters =
        TableBrowser::parseFilter(QStringLiteral("All|*.dbf;*.db|DB|*.db|DBF|*.dbf"));
    // Captions and masks alternate, so six pieces make three filters. ASSERT stops the test before
    // filters[1] could be read out of range.
    ASSERT_EQ(filters.size(), 3);
    EXPECT_EQ(filters[1].caption, QStringLiteral("DB"));
    browser.setMask(filters[1].mask);
    EXPECT_EQ(browser.files(), QStringList{"c.db"});

    const auto entries = browser.directoryEntries();
    ASSERT_GE(entries.size(), 3);
    EXPECT_EQ(entries.front().path, QStringLiteral("/"));
    // How many levels lie above the test directory depends on the machine, so entries are counted
    // from the back: the open directory itself, then its two subdirectories.
    EXPECT_EQ(entries[entries.size() - 3].path, dir);
    EXPECT_TRUE(entries[entries.size() - 3].open);
    EXPECT_EQ(entries[entries.size() - 2].label, QStringLiteral("archiv"));
    EXPECT_EQ(entries.back().label, QStringLiteral("Účetnictví"));
    EXPECT_FALSE(entries.back().open);
    // Subdirectories sit one level below the open directory.
    EXPECT_EQ(entries.back().depth, entries[entries.size() - 3].depth + 1);
}

TEST(TableBrowser, MovesOnlyToDirectoriesThatExist) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("move"));
    TableBrowser browser(dir);
    EXPECT_FALSE(browser.setDirectory(dir + "/nic"));
    // A refused move must leave the browser where it was.
    EXPECT_EQ(browser.directory(), dir);
    // The same directory written with ".." and a trailing slash must come back in its plain form.
    EXPECT_TRUE(browser.setDirectory(dir + "/../move/"));
    EXPECT_EQ(browser.directory(), dir);
    EXPECT_TRUE(TableBrowser::volumes().contains(browser.volume()));
}

TEST(StartArguments, ADirectoryOrTableVersionHelpOrWrongUsage) {
    using A = StartArguments;
    // A row gives the arguments, the expected action and the expected path. After "--" a name may
    // begin with a dash, as "-divne.dbf" does, while the unknown option "--verze" is wrong usage,
    // and so is "--version" followed by a file.
    const struct {
        QStringList arguments;
        A::Action action;
        const char* path;
    } cases[] = {
        {{}, A::Start, ""},
        {{"/data/sklad"}, A::Start, "/data/sklad"},
        {{"zbozi.dbf"}, A::Start, "zbozi.dbf"},
        {{"--", "-divne.dbf"}, A::Start, "-divne.dbf"},
        {{"--version"}, A::ShowVersion, ""},
        {{"--help"}, A::ShowUsage, ""},
        {{"-h"}, A::ShowUsage, ""},
        {{"--verze"}, A::WrongUsage, ""},
        {{"a.dbf", "b.dbf"}, A::WrongUsage, ""},
        {{"--version", "a.dbf"}, A::WrongUsage, ""},
    };
    for (const auto& c : cases) {
        const StartArguments parsed = StartArguments::parse(c.arguments);
        // The joined arguments are printed on failure to show which row it was.
        EXPECT_EQ(parsed.action, c.action) << c.arguments.join(' ').toStdString();
        // Rows that do not start the program expect an empty path, even when a file name was
        // given.
        EXPECT_EQ(parsed.path, QString::fromLatin1(c.path));
    }
    EXPECT_TRUE(StartArguments::usage().contains(QStringLiteral("datoskop [ADRESÁŘ")));
}

} // namespace
