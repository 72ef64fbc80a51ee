// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/NumberFormat.h"
#include "sheet/model/CellReference.h"

#include <gtest/gtest.h>

namespace {

// Checks how numbers are shown under a format code and how cell references are written and parsed.
// The expected texts use the Czech locale, with a comma for decimals and a no-break space between
// thousands, while the codes themselves keep point and comma.
const QLocale cs(QLocale::Czech, QLocale::CzechRepublic);

TEST(NumberFormat, AmountsAndGeneralUnderCzechSettings) {
    // A second section replaces the sign: -5 under 0.00;(0.00) shows (5,00). A percent code
    // multiplies by 100, so 0.256 gives 25,6%. General cuts a third to ten decimals.
    const std::tuple<double, const char*, QString> cases[] = {
        {1234.5, "#,##0.00", QStringLiteral("1\u00A0234,50")},
        {-1234567.891, "#,##0.00", QStringLiteral("-1\u00A0234\u00A0567,89")},
        {0.125, "#,##0.00", QStringLiteral("0,13")},  // halves away from zero
        {-0.001, "#,##0.00", QStringLiteral("0,00")}, // no negative zero
        {1234.5, "General", QStringLiteral("1234,5")},
        {42, "", QStringLiteral("42")},
        {0.1 + 0.2, "General", QStringLiteral("0,3")},
        {-0.0625, "General", QStringLiteral("-0,0625")},
        {1.0 / 3, "General", QStringLiteral("0,3333333333")},
        {123456.78, "General", QStringLiteral("123456,78")},
        {12345678.5, "General", QStringLiteral("12345678,5")},
        {0.256, "0.0%", QStringLiteral("25,6%")},
        {-5, "0.00;(0.00)", QStringLiteral("(5,00)")},
        {7, "\"Kč \"0", QStringLiteral("Kč 7")},
        {3.5, "@", QStringLiteral("3,5")},
    };
    for (const auto& [value, code, shown] : cases)
        EXPECT_EQ(NumberFormat::format(value, QString::fromUtf8(code), cs), shown) << code;
    EXPECT_EQ(NumberFormat::format(1234.5, NumberFormat::Amount, QLocale::c()),
              QStringLiteral("1,234.50"));
}

TEST(CellReference, TextAndParsing) {
    // The row comes first in the call, the column first in the text.
    EXPECT_EQ(CellReference::text(6, 3), QStringLiteral("C6"));
    EXPECT_EQ(CellReference::text(6, 3, true), QStringLiteral("$C$6"));
    EXPECT_EQ(CellReference::text(1, 27), QStringLiteral("AA1"));
    EXPECT_EQ(CellReference::text(65536, 256), QStringLiteral("IV65536"));
    // Lower case is accepted, and ab is 1 * 26 + 2 = 28. Only the column has a dollar sign, so
    // only it is absolute.
    const auto ref = CellReference::parse(u"$ab12");
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->col, 28);
    EXPECT_EQ(ref->row, 12);
    EXPECT_TRUE(ref->absCol);
    EXPECT_FALSE(ref->absRow);
    for (const char16_t* bad : {u"", u"A", u"12", u"A0", u"A1B", u"$$A1", u"Č1"})
        EXPECT_FALSE(CellReference::parse(bad)) << QString::fromUtf16(bad).toStdString();
}

} // namespace
