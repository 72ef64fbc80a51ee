// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CodePage.h"

#include <gtest/gtest.h>

namespace {

// Checks conversion between Unicode text and the single-byte Czech code pages, and the recognition
// of page names. Characters a page lacks are replaced, not dropped, and an unknown name gives no
// page.
TEST(CodePage, Cp1250RoundTripAndMissingCharacters) {
    const QString czech = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy ĽľĺĹ §");
    EXPECT_EQ(cp1250::decode(cp1250::encode(czech)), czech);
    // The round trip above would also pass with a table wrong in both directions, so one byte is
    // fixed here.
    EXPECT_EQ(cp1250::encode(QStringLiteral("Ž")), QByteArray("\x8E"));
    // Characters CP1250 lacks become "?", a surrogate pair counts as one.
    EXPECT_EQ(cp1250::encode(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    EXPECT_EQ(cp1250::encode(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
}

TEST(CodePage, DecodesTheDosCzechPages) {
    // "Čeština" in code page 852 and in Kamenický.
    EXPECT_EQ(decodeText(CodePage::Cp852, QByteArray("\xAC\x65\xE7tina")),
              QStringLiteral("Čeština"));
    // The letter e is written as \x65 because a plain e after \x80 would be read as another hex
    // digit.
    EXPECT_EQ(decodeText(CodePage::Kamenicky, QByteArray("\x80\x65\xA8tina")),
              QStringLiteral("Čeština"));
    // Above 0xAF Kamenický is code page 437: box drawing.
    EXPECT_EQ(decodeText(CodePage::Kamenicky, QByteArray("\xC4")), QStringLiteral("─"));
    EXPECT_EQ(encodeText(CodePage::Kamenicky, QStringLiteral("ŘÍZEK")), QByteArray("\x9E\x8BZEK"));
}

TEST(CodePage, NamesFromSidecarFiles) {
    // The number alone, a prefix before it, and spaces around a name are all accepted.
    const std::pair<const char*, CodePage> cases[] = {
        {"1250", CodePage::Cp1250},
        {"CP1250", CodePage::Cp1250},
        {"windows-1250", CodePage::Cp1250},
        {"ISO-8859-2", CodePage::Iso8859_2},
        {"UTF-8", CodePage::Utf8},
        {"437", CodePage::Cp437},
        {" kamenicky ", CodePage::Kamenicky},
    };
    for (const auto& [name, page] : cases)
        EXPECT_EQ(codePageFromName(QString::fromLatin1(name)), page) << name;
    EXPECT_FALSE(codePageFromName(u"klingon").has_value());
}

} // namespace
