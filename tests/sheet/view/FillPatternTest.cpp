// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/view/FillPattern.h"
#include "sheet/view/BorderPen.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <bitset>

namespace {

// Counts the set dots in the 8x8 tile of a fill pattern, which lets a test compare each grey
// pattern with the share it should cover. Further tests paint a pattern into an image and count
// its pixels by colour, or look at the brush and pen styles that given numbers lead to. The tests
// share no state.
int dots(int pattern) {
    int n = 0;
    for (int y = 0; y < 8; ++y)
        n += static_cast<int>(std::bitset<8>(FillPattern::bits(pattern)[y]).count());
    return n;
}

TEST(FillPattern, GreyPatternsCoverTheirShare) {
    // 2 = 50 %, 3 = 75 %, 4 = 25 %, 17 = 12.5 %, 18 = 6.25 % of the 64 dots.
    const std::pair<int, int> cases[] = {{2, 32}, {3, 48}, {4, 16}, {17, 8}, {18, 4}, {0, 0}};
    for (auto [pattern, expected] : cases)
        EXPECT_EQ(dots(pattern), expected) << pattern;
}

TEST(FillPattern, MarkPatternPaintsSparseForegroundDotsOnTheBackground) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::green);
    {
        // The inner block ends the painter before the pixels are read back.
        QPainter p(&image);
        FillPattern::fill(p, QRect(0, 0, 16, 16), 18, Qt::red, Qt::white);
    }
    int red = 0, white = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb c = image.pixel(x, y);
            red += c == QColor(Qt::red).rgb();
            white += c == QColor(Qt::white).rgb();
        }
    // The area holds four 8x8 tiles of 4 dots each, so 4 * 4 = 16.
    EXPECT_EQ(red, 16);
    EXPECT_EQ(white, 256 - 16);
    EXPECT_EQ(image.pixel(0, 0), QColor(Qt::red).rgb());
}

TEST(FillPattern, NoFillAndSolid) {
    EXPECT_EQ(FillPattern::brush(0, Qt::red, Qt::white).style(), Qt::NoBrush);
    EXPECT_EQ(FillPattern::brush(19, Qt::red, Qt::white).style(), Qt::NoBrush);
    const QBrush solid = FillPattern::brush(1, Qt::blue, Qt::white);
    EXPECT_EQ(solid.style(), Qt::SolidPattern);
    EXPECT_EQ(solid.color(), QColor(Qt::blue));
}

TEST(BorderPen, WidthsAndStyles) {
    EXPECT_EQ(BorderPen::pen(BorderPen::None, Qt::black, 1).style(), Qt::NoPen);
    EXPECT_EQ(BorderPen::width(BorderPen::Thin, 1), 1);
    // A scale below 1 still leaves a line one pixel wide, so it cannot disappear.
    EXPECT_EQ(BorderPen::width(BorderPen::Thin, 0.1), 1);
    EXPECT_EQ(BorderPen::width(BorderPen::Thick, 2), 6);
    EXPECT_EQ(BorderPen::pen(BorderPen::Dashed, Qt::black, 1).style(), Qt::DashLine);
    EXPECT_EQ(BorderPen::pen(99, Qt::black, 1).style(), Qt::NoPen);
}

} // namespace
