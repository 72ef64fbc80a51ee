// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Aliases.h"
#include "support/IniFile.h"
#include "support/Paths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Checks the lookup of directory aliases and the customer code read out of one of them, both kept
// in section Aliasy of Aliasy.ini. A test stores entries through set() and then asks the lookup
// functions, so an answer depends on what the file holds at that moment.
class AliasyTest : public ::testing::Test {
protected:
    // Deleting the file gives every test an empty set of aliases; a file that is not there is no
    // error for QFile::remove.
    void SetUp() override { QFile::remove(Paths::iniPath(QStringLiteral("Aliasy.ini"))); }
    void TearDown() override { SetUp(); }
    static void set(const char* key, const QString& value) {
        IniFile(QStringLiteral("Aliasy.ini"))
            .writeString(QStringLiteral("Aliasy"), QString::fromLatin1(key), value);
    }
};

TEST_F(AliasyTest, GlobalWithEntryLosesOneTrailingSeparator) {
    set("GLOBAL", QStringLiteral("/data/"));
    // The entry is stored as GLOBAL and asked for in other spellings, so the lookup has to ignore
    // case.
    EXPECT_EQ(AdresarAliasu(QStringLiteral("global")), QStringLiteral("/data"));
    EXPECT_EQ(AdresarAliasu(QStringLiteral("Global")), QStringLiteral("/data"));
}

TEST_F(AliasyTest, GlobalWithoutEntryIsTheProgramDirectory) {
    EXPECT_EQ(AdresarAliasu(QStringLiteral("global")), Paths::programDir());
    set("GLOBAL", QString());
    // An entry that is present but empty counts as no entry.
    EXPECT_EQ(AdresarAliasu(QStringLiteral("GLOBAL")), Paths::programDir());
}

TEST_F(AliasyTest, OtherAliasesAsStoredAndCustomerCode) {
    EXPECT_EQ(AdresarAliasu(QStringLiteral("Temp")), QString());
    EXPECT_EQ(KodZakaznika(), QString());
    set("Kovra", QStringLiteral("/opt/kovra/K12345/"));
    // Unlike GLOBAL, this alias keeps its trailing separator, which is why the code below ends in
    // a slash too.
    EXPECT_EQ(AdresarAliasu(QStringLiteral("kovra")), QStringLiteral("/opt/kovra/K12345/"));
    EXPECT_EQ(KodZakaznika(), QStringLiteral("12345/"));
    set("Kovra", QStringLiteral("/K1"));
    // A path that begins with /K comes back whole, not as 1.
    EXPECT_EQ(KodZakaznika(), QStringLiteral("/K1"));
}

} // namespace
