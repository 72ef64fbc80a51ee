// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DecimalSum.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

double sumOf(const std::vector<double>& values) {
    DecimalSum sum;
    for (double v : values)
        sum.add(v);
    return sum.value();
}

TEST(DecimalSumTest, DecimalsAddUpExactly) {
    struct Case {
        std::vector<double> values;
        double exact;
    };
    const Case cases[] = {
        {{0.1, 0.2}, 0.3},
        {{0.1, 0.2, -0.3}, 0.0},
        {{-12.34, -0.01, 5.5}, -6.85},
        {{1e11 + 0.01, 0.01, -0.02}, 1e11},
        {{0.0001, 0.0002}, 0.0003},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sumOf(c.values), c.exact);
    // What floating-point addition gives instead, so the cases above prove something.
    EXPECT_NE(0.1 + 0.2, 0.3);
    EXPECT_NE(0.1 + 0.2 - 0.3, 0.0);
}

TEST(DecimalSumTest, AnotherRealMakesTheSumAFloatingOne) {
    DecimalSum sum;
    sum.add(0.1);
    sum.add(1.0 / 3);
    sum.add(0.2);
    EXPECT_FALSE(sum.isExact());
    EXPECT_EQ(sum.value(), 0.1 + 1.0 / 3 + 0.2);
    sum.remove(1.0 / 3); // the frame lets it go: exact again
    EXPECT_TRUE(sum.isExact());
    EXPECT_EQ(sum.value(), 0.3);
    DecimalSum fifthPlace;
    fifthPlace.add(0.00001); // beyond four places: no amount
    EXPECT_FALSE(fifthPlace.isExact());
}

TEST(DecimalSumTest, MeansAndSumsBeyondWhatADoubleHoldsExactly) {
    DecimalSum sum;
    for (int i = 0; i < 3; ++i)
        sum.add(std::int64_t(3'000'000'000'000'000'000));
    // 9e18 units are 9e22 ten-thousandths: past 2^53, rounded once from the exact count.
    EXPECT_EQ(sum.value(), 9e18);
    EXPECT_EQ(sum.mean(3), 3e18);
    DecimalSum thirds;
    thirds.add(0.01);
    thirds.add(0.01);
    thirds.add(0.02);
    EXPECT_DOUBLE_EQ(thirds.mean(3), 0.04 / 3);
    EXPECT_EQ(thirds.count(), 400);
}

} // namespace
