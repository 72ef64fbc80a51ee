// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/IniFile.h"
#include "support/Error.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString iniIn(const QString& test) {
    return TestEnvironment::freshDir(test) + QStringLiteral("/test.ini");
}

TEST(IniFile, CaseBlindNamesAndFileOrder) {
    IniFile ini(iniIn(QStringLiteral("order")));
    ini.writeString(QStringLiteral("Řádky"), QStringLiteral("Zeta"), QStringLiteral("1"));
    ini.writeString(QStringLiteral("Řádky"), QStringLiteral("Alfa"), QStringLiteral("2"));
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
    EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("N"), 7), 7);
    EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("I"), 7), -42);
    EXPECT_TRUE(ini.readBool(QStringLiteral("S"), QStringLiteral("B"), false));
    EXPECT_TRUE(ini.readBool(QStringLiteral("S"), QStringLiteral("missing"), true));
}

TEST(IniFile, FileIsCp1250WithCrLfAndValuesComeBackExactly) {
    const QString path = iniIn(QStringLiteral("bytes"));
    IniFile ini(path);
    const QString tricky = QStringLiteral(" select * from \"Účty.dbf\" where a = 'ž' ");
    ini.writeString(QStringLiteral("Historie"), QStringLiteral("P1"), tricky);
    ini.writeString(QStringLiteral("Historie"), QStringLiteral("P2"), QStringLiteral("ž"));
    EXPECT_EQ(ini.readString(QStringLiteral("Historie"), QStringLiteral("P1")), tricky);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    EXPECT_TRUE(raw.startsWith("[Historie]\r\n"));
    EXPECT_TRUE(raw.endsWith("P2=\x9E\r\n"));
}

TEST(IniFile, EraseAndRefuseBadNames) {
    const QString path = iniIn(QStringLiteral("erase"));
    IniFile ini(path);
    ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
    ini.writeString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2"));
    ini.writeString(QStringLiteral("B"), QStringLiteral("z"), QStringLiteral("3"));
    ini.deleteKey(QStringLiteral("a"), QStringLiteral("X"));
    EXPECT_EQ(ini.keys(QStringLiteral("A")), QStringList({QStringLiteral("y")}));
    ini.eraseSection(QStringLiteral("b"));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("B")));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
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
    EXPECT_THROW(ini.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("a\nb")),
                 Error);
    f.seek(0);
    EXPECT_EQ(f.readAll(), before);
}

} // namespace
