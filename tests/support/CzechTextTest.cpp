// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CzechText.h"

#include <gtest/gtest.h>

namespace {

// Checks helpers for Czech text: upper case by a table, padding to a width, removal of spaces and
// the closing separator of a path.
TEST(CzechText, UpperCase) {
    EXPECT_EQ(VelkaPismenaCZ(QStringLiteral("žluťoučký kůň 123,.-")),
              QStringLiteral("ŽLUŤOUČKÝ KŮŇ 123,.-"));
    // ľ gets Ľ and ĺ gets Ĺ; other accented letters the table leaves out stay as they are.
    EXPECT_EQ(VelkaPismenaCZ(QStringLiteral("ľĺäô")), QStringLiteral("ĽĹäô"));
}

TEST(CzechText, Padding) {
    // A text longer than the width is returned whole, never cut.
    EXPECT_EQ(DoplnZpravaMezerami(QStringLiteral("12345678901234567"), 15),
              QStringLiteral("12345678901234567"));
    EXPECT_EQ(DoplnZlevaNulami(QStringLiteral("7"), 2), QStringLiteral("07"));
    EXPECT_EQ(DoplnZlevaMezerami(QStringLiteral("ab"), 4), QStringLiteral("  ab"));
    EXPECT_EQ(DoplnZpravaMezerami(QStringLiteral("ab"), 4), QStringLiteral("ab  "));
    // A negative width adds nothing, just like one that is too small.
    EXPECT_EQ(DoplnZlevaMezerami(QStringLiteral("ab"), -3), QStringLiteral("ab"));
    // Spaces go from the middle as well as the ends, but the tab stays.
    EXPECT_EQ(OdstranMezery(QStringLiteral(" a b\tc ")), QStringLiteral("ab\tc"));
}

TEST(CzechText, PridejLomitko) {
    // An empty path stays empty; a slash added to it would turn it into the root directory.
    EXPECT_EQ(PridejLomitko(QString()), QString());
    EXPECT_EQ(PridejLomitko(QStringLiteral("/tmp/")), QStringLiteral("/tmp/"));
    // A closing backslash counts as a separator too, so no slash is added behind it.
    EXPECT_EQ(PridejLomitko(QStringLiteral("C:\\temp\\")), QStringLiteral("C:\\temp\\"));
    EXPECT_EQ(PridejLomitko(QStringLiteral("/tmp")), QStringLiteral("/tmp/"));
}

} // namespace
