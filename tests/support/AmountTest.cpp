// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Amount.h"
#include "support/Error.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Checks decimal amounts held as a 64-bit count of ten-thousandths: parsing, formatting, rounding
// and arithmetic. This helper turns a literal into an amount for the tests and dereferences the
// parse result unchecked, so its text must be a valid number in the C locale.
Amount a(const char* text) {
    return *Amount::parse(QString::fromLatin1(text), QLocale::c());
}

TEST(Amount, Rounding) {
    // Halves go away from zero on both sides, so -2.5 gives -3 and not -2.
    EXPECT_EQ(ZaokrouhliNaCele(a("-2.5")), -3);
    EXPECT_EQ(ZaokrouhliNaCele(a("2.4999")), 2);
    EXPECT_EQ(ZaokrouhliNaCele(a("2.5")), 3);
    EXPECT_EQ(ZaokrouhliNaCele(a("-2.4999")), -2);
    // In 1.995 the rounding carries into the whole part and gives 2.
    const std::pair<const char*, const char*> cents[] = {
        {"2.345", "2.35"}, {"2.3449", "2.34"}, {"-2.345", "-2.35"},
        {"1.995", "2"},    {"0.005", "0.01"},
    };
    for (const auto& [in, out] : cents)
        EXPECT_EQ(ZaokrouhliNaHalere(a(in)), a(out)) << in;
}

TEST(Amount, ParseAndFormatCzech) {
    const QLocale cs(QLocale::Czech, QLocale::CzechRepublic);
    // 1234.5 times 10000 is the count 12345000.
    EXPECT_EQ(Amount::parse(u"1 234,5", cs)->count(), 12345000);
    // A decimal point is accepted even though the Czech locale writes a comma.
    EXPECT_EQ(Amount::parse(u"-0.25", cs)->count(), -2500);
    EXPECT_EQ(Amount::parse(u"1,23456", cs)->count(), 12346); // fifth decimal rounds
    EXPECT_FALSE(Amount::parse(u"12a", cs).has_value());
    EXPECT_FALSE(Amount::parse(u"", cs).has_value());
    // Twenty digits do not fit the count, so parsing gives no value instead of a wrapped one.
    EXPECT_FALSE(Amount::parse(u"99999999999999999999", cs).has_value());
    EXPECT_FALSE(Amount::parse(u"1 234,5 6", cs).has_value()); // groups only in the whole part
    EXPECT_FALSE(Amount::parse(u"1e3", cs).has_value());
    // The thousands are separated by no-break spaces, and .891 is cut to two places by rounding.
    EXPECT_EQ(a("1234567.891").format(2, cs), QStringLiteral("1\u00A0234\u00A0567,89"));
    EXPECT_EQ(a("-0.005").format(2, cs), QStringLiteral("-0,01"));
    EXPECT_EQ(a("12.5").toPlainString(), QStringLiteral("12.5"));
    // One above the lowest count is -9223372036854775807, which tests that the sign and all four
    // decimals survive at the edge of the range.
    const Amount lowest = Amount::fromCount(std::numeric_limits<std::int64_t>::min() + 1);
    EXPECT_EQ(lowest.format(4, QLocale::c(), false), QStringLiteral("-922337203685477.5807"));
}

TEST(Amount, ParseManyDigitsExactly) {
    // Halves away from zero, decided by the fifth decimal however many digits follow.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"0.00005", 1},
        {"-0.00005", -1},
        {"0.000049999999999999999999999999", 0},
        {"1234567890.12344999999999999999999999", 12345678901234},
        {"000000000000000000000000000000012.5", 125000},
        {"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
        {"-922337203685477.5808", std::numeric_limits<std::int64_t>::min()},
        {"100000000000000.0000000000000000000000001", 1000000000000000000},
    };
    // In 1234567890.12344999... the fifth decimal is 4, so the nines behind it change nothing and
    // the count ends in 1234.
    for (const auto& [text, count] : cases) {
        const auto amount = Amount::parse(QString::fromLatin1(text), QLocale::c());
        // Must stop the test here, as the next line dereferences the amount.
        ASSERT_TRUE(amount.has_value()) << text;
        EXPECT_EQ(amount->count(), count) << text;
    }
    // The first text would round up to ...5808, one count above the maximum; the second lies one
    // count below the minimum.
    for (const char* text :
         {"922337203685477.58075", "-922337203685477.5809", "1000000000000000000000000000000"})
        EXPECT_FALSE(Amount::parse(QString::fromLatin1(text), QLocale::c()).has_value()) << text;
}

TEST(Amount, ExactArithmeticAndOverflow) {
    Amount sum;
    // Ten doubles of 0.1 add up to slightly less than 1, while ten counts of 1000 make exactly
    // 10000.
    for (int i = 0; i < 10; ++i)
        sum += a("0.1");
    EXPECT_EQ(sum, a("1"));
    // The double sum is 0.30000000000000004; rounding to four places brings it back to 3000
    // counts.
    EXPECT_EQ(Amount::fromDouble(0.1 + 0.2), a("0.3"));
    const Amount big = Amount::fromCount(std::numeric_limits<std::int64_t>::max());
    // One more count would pass the end of the 64-bit range, so the addition has to throw.
    EXPECT_THROW(big + a("0.0001"), Error);
    EXPECT_THROW(big * 2, Error);
}

} // namespace
