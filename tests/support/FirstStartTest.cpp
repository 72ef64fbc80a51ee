// SPDX-License-Identifier: GPL-3.0-or-later
// What a first start on a fresh machine relies on: Czech formats where the system has
// none, an alias file with per-user directories, files others can read.
#include "support/Aliases.h"
#include "support/DefaultAliases.h"
#include "support/Files.h"
#include "support/IniFile.h"
#include "support/Paths.h"
#include "support/RegionalFormats.h"
#include "support/Version.h"
#include "tests/testsupport/FileModeCheck.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Checks the pieces a first start depends on: the locale picked for display, the alias file, the
// modes of written files and the version text. The alias tests share one Aliasy.ini under the test
// configuration directory, so their fixture removes it before and after each test and
// DefaultAliases::ensure() begins without a file. Its result says whether it wrote one, and
// AdresarAliasu then shows what the aliases resolve to.
TEST(RegionalFormats, CzechWhenTheSystemHasNoLocaleElseTheUsersChoice) {
    const struct {
        const char* system;
        const char* used;
    } cases[] = {
        {"C", "cs_CZ"},     {"POSIX", "cs_CZ"}, {"C.UTF-8", "cs_CZ"},
        {"en_GB", "en_GB"}, {"de_AT", "de_AT"}, {"cs_CZ", "cs_CZ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegionalFormats::forSystem(QLocale(QString::fromLatin1(c.system))).name(),
                  QString::fromLatin1(c.used))
            << c.system;
    // What the grid and the report then show: dates that fit their 10 characters, Czech
    // numbers and yes/no.
    const QLocale czech = RegionalFormats::forSystem(QLocale::c());
    // The short Czech format has a two-digit year, so this date takes 8 characters of the 10.
    EXPECT_EQ(czech.toString(QDate(2025, 1, 2), QLocale::ShortFormat), QStringLiteral("02.01.25"));
    // Thousands are split by a no-break space (U+00A0); an ordinary space in the expected text
    // would not match.
    EXPECT_EQ(czech.toString(20426.41, 'f', 2), QStringLiteral("20\u00a0426,41"));
}

class DefaultAliasesTest : public ::testing::Test {
protected:
    // The result is ignored because remove() merely returns false when there is no file, which is
    // the normal case.
    void SetUp() override { QFile::remove(path()); }
    void TearDown() override { SetUp(); }
    static QString path() { return Paths::iniPath(QStringLiteral("Aliasy.ini")); }
};

TEST_F(DefaultAliasesTest, FirstStartWritesPerUserDirectories) {
    ASSERT_TRUE(DefaultAliases::ensure());
    const QString base = DefaultAliases::baseDirectory();
    EXPECT_TRUE(base.startsWith(TestEnvironment::root())) << base.toStdString();
    EXPECT_TRUE(base.endsWith(QStringLiteral("/datoskop")));
    EXPECT_EQ(AdresarAliasu(QStringLiteral("Global")), base);
    EXPECT_EQ(AdresarAliasu(QStringLiteral("Sklady")), base + QStringLiteral("/historie"));
    EXPECT_EQ(AdresarAliasu(QStringLiteral("temp")), base + QStringLiteral("/temp"));
    // A second start finds it and leaves it.
    EXPECT_FALSE(DefaultAliases::ensure());
}

TEST_F(DefaultAliasesTest, AnExistingFileIsNeverRewritten) {
    // The comment line, the CRLF ends and the single alias make any rewriting or merging visible
    // in the byte comparison.
    const QByteArray own = "; moje aliasy\r\n[Aliasy]\r\nKovra=/opt/kovra/K00001\r\n";
    {
        // QFile::open does not create directories, and the configuration directory may not exist
        // yet.
        QDir().mkpath(Paths::configDir());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(own);
    }
    EXPECT_FALSE(DefaultAliases::ensure());
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), own);
    // Sklady is one of the aliases a first start writes; an existing file without it is not topped
    // up, so the lookup gives an empty string.
    EXPECT_EQ(AdresarAliasu(QStringLiteral("Sklady")), QString());
}

TEST(SupportFileModes, IniFilesAndCopiesGetTheUsualMode) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("modes"));
    // In a directory not made yet, as the template directory of a first start.
    expectUsualFileModes(dir + QStringLiteral("/ini/nastaveni.ini"), [](const QString& path) {
        IniFile(path).writeString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c"));
    });
    const QString source = dir + QStringLiteral("/zdroj.txt");
    QFile(source).open(QIODevice::WriteOnly);
    // With the source at 0600, a copy that took over its permissions would end up 0600 under umask
    // 022, where 0644 is expected.
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
    expectUsualFileModes(dir + QStringLiteral("/kopie.txt"),
                         [&](const QString& path) { EXPECT_TRUE(KopirujSoubor(source, path)); });
}

TEST(Version, NamesTheProgramVersionAndLicence) {
    const QString text = Version::text(QStringLiteral("datoskop-cli"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("datoskop-cli ") + Version::number() + u'\n'));
    EXPECT_FALSE(Version::number().isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("GPL-3.0-or-later")));
}

} // namespace
