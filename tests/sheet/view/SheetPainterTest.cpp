// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/view/SheetPainter.h"
#include "sheet/model/Workbook.h"
#include "sheet/view/SheetFonts.h"
#include "sheet/view/SheetFrameBuilder.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A sheet painted into an image at 96 dpi, the way the view paints a frame.
class SheetPainterTest : public ::testing::Test {
protected:
    Sheet& sheet() { return m_book.activeSheet(); }

    // Stores the zoom in the workbook before the scale is taken from it. The zoom stays there, so
    // a call without an argument puts it back to 100.
    SheetFrameBuilder builder(int zoom = 100) {
        m_book.setViewScale(zoom);
        return SheetFrameBuilder(m_book, sheet(), SheetFrameBuilder::screenScale(m_book, 96));
    }

    // Keeps the frame in m_frame, so that a test can ask for the cell rectangles of the picture it
    // just got. The next call replaces it, and rectangles needed from the earlier picture must be
    // copied first.
    QImage paint(int zoom = 100, QSize size = QSize(600, 400)) {
        m_frame = builder(zoom).viewFrame(size);
        // The selection mark would lay its own colours over cells whose pixels are counted.
        m_frame.selection = false;
        QImage image(size, QImage::Format_RGB32);
        // No test paints in magenta, so a place the painter leaves out shows up as a wrong colour.
        image.fill(Qt::magenta);
        QPainter p(&image);
        SheetPainter(sheet(), m_frame).paint(p);
        return image;
    }

    // A style refers to its font by index, so the font is interned in the workbook first and the
    // cell then gets the index. The strong colour lets near() find this text among everything else
    // in the picture.
    void colourText(int row, int col, const QString& text, QRgb color, int hAlign = 1) {
        SheetFont font = m_book.defaultFont();
        font.bold = true;
        font.size = 240;
        font.color = color;
        const auto index = m_book.internFont(font);
        sheet().setText(row, col, text);
        sheet().formatRange(CellRange::cell(row, col), [&](CellStyle& s) {
            s.font = index;
            s.hAlign = static_cast<std::uint8_t>(hAlign);
        });
    }

    // Pixels inside a rectangle whose colour is near the given one (text is antialiased).
    static int near(const QImage& image, const QRect& rect, QColor color) {
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Adds up the differences of the three channels. Against (0, 160, 0), a pixel of
                // (30, 170, 30) differs by 70 and counts, while black differs by 160 and does not.
                n += std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
                         std::abs(c.blue() - color.blue()) <
                     120;
            }
        return n;
    }

    Workbook m_book;
    SheetFrame m_frame;
};

TEST_F(SheetPainterTest, CellRectanglesFollowWidthsHeightsAndZoom) {
    sheet().setColumnWidth(1, 10 * 256);
    // Heights are in twips: 510 * 96 / 1440 = 34 pixels, and 68 at a zoom of 200.
    sheet().setRowHeight(2, 2 * 255);
    const SheetFrameBuilder b = builder();
    const SheetFrame f = b.viewFrame(QSize(800, 600));
    const QRect a1 = f.cellRect(1, 1);
    EXPECT_EQ(a1.left(), b.headingWidth());
    EXPECT_EQ(a1.top(), b.headingHeight());
    EXPECT_EQ(a1.width(), b.colSize(1));
    EXPECT_NEAR(a1.width(), 10 * SheetFonts::charWidth(m_book, 96), 1);
    EXPECT_EQ(a1.height(), 17); // 255 twips at 96 dpi
    EXPECT_EQ(f.cellRect(2, 2).height(), 34);
    // QRect::right() is the last pixel inside the rectangle, so the next column starts one further
    // on.
    EXPECT_EQ(f.cellRect(2, 2).left(), a1.right() + 1);

    const SheetFrame zoomed = builder(200).viewFrame(QSize(800, 600));
    // Each zoom rounds the width to whole pixels by itself, so twice the width may be one pixel
    // off.
    EXPECT_NEAR(zoomed.cellRect(2, 1).width(), 2 * a1.width(), 1);
    EXPECT_EQ(zoomed.cellRect(2, 1).height(), 68);
    // A tenth of 17 pixels is 1.7, which becomes 2.
    EXPECT_EQ(builder(10).viewFrame(QSize(800, 600)).cellRect(1, 1).height(), 2);
}

TEST_F(SheetPainterTest, HiddenRowsAndColumnsTakeNoRoom) {
    sheet().setColumnHidden(2, true);
    sheet().setRowHidden(3, true);
    const SheetFrame f = builder().viewFrame(QSize(800, 600));
    EXPECT_TRUE(f.cellRect(1, 2).isEmpty());
    EXPECT_TRUE(f.cellRect(3, 1).isEmpty());
    EXPECT_EQ(f.cellRect(1, 3).left(), f.cellRect(1, 1).right() + 1);
    EXPECT_EQ(f.cellRect(4, 1).top(), f.cellRect(2, 1).bottom() + 1);
}

TEST_F(SheetPainterTest, FrozenRowsAndColumnsStayWhileTheRestScrolls) {
    sheet().setFixedRows(2);
    sheet().setFixedCols(1);
    sheet().setTopRow(500);
    sheet().setLeftCol(20);
    const SheetFrame f = builder().viewFrame(QSize(800, 600));
    const QRect frozen = f.cellRect(2, 1);
    ASSERT_FALSE(frozen.isEmpty());
    // Row 500 and column 20 are the first to scroll, so they sit directly against the two frozen
    // rows and the frozen column.
    EXPECT_EQ(f.cellRect(500, 20).top(), frozen.bottom() + 1);
    EXPECT_EQ(f.cellRect(500, 20).left(), frozen.right() + 1);
    EXPECT_TRUE(f.cellRect(3, 2).isEmpty()); // scrolled away
    EXPECT_EQ(f.rows.indexAt(frozen.bottom() + 1), 500);
}

TEST_F(SheetPainterTest, MarkPatternShowsItsSparseDotsInTheForegroundColour) {
    sheet().formatRange(CellRange::cell(2, 2), [](CellStyle& s) {
        s.pattern = 18;
        s.patternFore = qRgb(255, 0, 0);
        s.patternBack = qRgb(255, 255, 255);
    });
    const QImage image = paint();
    const QRect cell = m_frame.cellRect(2, 2);
    const QRect inner(cell.left(), cell.top(), cell.width() - 1, cell.height() - 1); // no grid
    int red = 0, white = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            red += c == qRgb(255, 0, 0);
            white += c == qRgb(255, 255, 255);
            // The dots sit where the 8x8 pattern has its bits, aligned to the frame.
            const bool dot = (y % 8 == 0 && x % 8 == 0) || (y % 8 == 4 && x % 8 == 0) ||
                             (y % 8 == 2 && x % 8 == 4) || (y % 8 == 6 && x % 8 == 4);
            EXPECT_EQ(c == qRgb(255, 0, 0), dot) << x << "," << y;
        }
    EXPECT_GT(red, 0);
    // The sum equals the area only if every pixel is exactly one of the two colours, with none
    // blended and none left magenta.
    EXPECT_EQ(red + white, inner.width() * inner.height());
    // A cell without a mark stays plain white.
    EXPECT_EQ(near(image, m_frame.cellRect(2, 4).adjusted(0, 0, -1, -1), QColor(Qt::red)), 0);
}

TEST_F(SheetPainterTest, TextIsDrawnInItsCellAndAHiddenColumnsTextNowhere) {
    colourText(3, 3, QStringLiteral("Praha"), qRgb(0, 160, 0));
    colourText(3, 2, QStringLiteral("Skryto"), qRgb(0, 0, 255));
    sheet().setColumnHidden(2, true);
    const QImage image = paint();
    const QRect c3 = m_frame.cellRect(3, 3);
    const int inCell = near(image, c3, QColor(0, 160, 0));
    EXPECT_GT(inCell, 10);
    // The whole picture has no more green than the cell itself, so no part of the text was drawn
    // outside it.
    EXPECT_EQ(near(image, image.rect(), QColor(0, 160, 0)), inCell);
    EXPECT_EQ(near(image, image.rect(), QColor(0, 0, 255)), 0);
}

TEST_F(SheetPainterTest, LongTextRunsIntoEmptyNeighboursOnly) {
    // Forty bold letters are far wider than a column. In row 2 nothing stands in their way, while
    // in row 4 the x in column 2 stops them.
    const QString longText(40, QLatin1Char('W'));
    colourText(2, 1, longText, qRgb(0, 160, 0));
    colourText(4, 1, longText, qRgb(0, 160, 0));
    colourText(4, 2, QStringLiteral("x"), qRgb(0, 0, 255));
    const QImage image = paint();
    EXPECT_GT(near(image, m_frame.cellRect(2, 2), QColor(0, 160, 0)), 10);
    EXPECT_GT(near(image, m_frame.cellRect(2, 3), QColor(0, 160, 0)), 10);
    EXPECT_EQ(near(image, m_frame.cellRect(4, 2), QColor(0, 160, 0)), 0);
    EXPECT_GT(near(image, m_frame.cellRect(4, 2), QColor(0, 0, 255)), 0);
}

TEST_F(SheetPainterTest, TextFlowsInFromAColumnScrolledAway) {
    colourText(2, 2, QString(60, QLatin1Char('W')), qRgb(0, 160, 0));
    // Column 2 is now left of the frame, so the painter has to look at cells outside it to find
    // text that reaches column 4.
    sheet().setLeftCol(4);
    const QImage image = paint();
    EXPECT_GT(near(image, m_frame.cellRect(2, 4), QColor(0, 160, 0)), 10);
}

TEST_F(SheetPainterTest, FrozenColumnTextRunsOnUntilTheColumnsScroll) {
    colourText(2, 1, QString(40, QLatin1Char('W')), qRgb(0, 160, 0));
    sheet().setFixedCols(1);
    QImage image = paint();
    EXPECT_GT(near(image, m_frame.cellRect(2, 2), QColor(0, 160, 0)), 10);
    // Column 5 now stands next to the frozen column without being its neighbour on the sheet, so
    // the text has to end at the frozen edge instead of running into it.
    sheet().setLeftCol(5);
    image = paint();
    EXPECT_EQ(near(image, m_frame.cellRect(2, 5), QColor(0, 160, 0)), 0);
    EXPECT_GT(near(image, m_frame.cellRect(2, 1), QColor(0, 160, 0)), 10);
}

TEST_F(SheetPainterTest, AlignmentPlacesTextAndNumbers) {
    // Thirty characters of width leave each short text well inside one half of the cell.
    sheet().setColumnWidth(1, 30 * 256);
    colourText(2, 1, QStringLiteral("vlevo"), qRgb(0, 160, 0), CellStyle::Left);
    colourText(3, 1, QStringLiteral("vpravo"), qRgb(0, 160, 0), CellStyle::Right);
    sheet().setNumber(4, 1, 12345);
    const QImage image = paint();
    // Gives the text pixels in the left and the right half of a cell. Black is counted beside
    // green because the number in row 4 keeps the default font, and the last pixel row and column
    // are left out because the grid line there is no text.
    const auto halves = [&](int row) {
        const QRect r = m_frame.cellRect(row, 1);
        const QRect left(r.left(), r.top(), r.width() / 2, r.height() - 1);
        const QRect right(r.left() + r.width() / 2, r.top(), r.width() / 2 - 1, r.height() - 1);
        return std::pair{near(image, left, QColor(0, 160, 0)) + near(image, left, Qt::black),
                         near(image, right, QColor(0, 160, 0)) + near(image, right, Qt::black)};
    };
    EXPECT_GT(halves(2).first, 0);
    EXPECT_EQ(halves(2).second, 0);
    EXPECT_EQ(halves(3).first, 0);
    EXPECT_GT(halves(3).second, 0);
    EXPECT_EQ(halves(4).first, 0); // a number in general alignment sits right
    EXPECT_GT(halves(4).second, 0);
}

TEST_F(SheetPainterTest, PageFramePaintsJustItsRangeFromTheAreaCorner) {
    colourText(5, 2, QStringLiteral("uvnitr"), qRgb(0, 160, 0));
    colourText(9, 2, QStringLiteral("venku"), qRgb(0, 0, 255));
    colourText(5, 4, QStringLiteral("vedle"), qRgb(0, 0, 255));
    const QRect area(50, 40, 400, 300);
    // The page takes rows 5 to 8 and columns 2 to 3, so the texts in row 9 and in column 4 lie
    // just past its edges.
    const SheetFrame page = builder().pageFrame({5, 8}, {2, 3}, area, 0, 0, false, true);
    EXPECT_EQ(page.cellRect(5, 2).topLeft(), area.topLeft());
    EXPECT_TRUE(page.cellRect(9, 2).isEmpty());
    QImage image(500, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter has to finish before the image is examined, hence the inner block.
        QPainter p(&image);
        SheetPainter(sheet(), page).paint(p);
    }
    // Black and white: the text of the range in black, nothing of the cells outside.
    EXPECT_GT(near(image, page.cellRect(5, 2), Qt::black), 10);
    EXPECT_EQ(near(image, image.rect(), QColor(0, 0, 255)), 0);
    EXPECT_EQ(near(image, QRect(0, 0, 500, area.top()), Qt::black), 0);
}

TEST_F(SheetPainterTest, BorderUnderACellAndGridLinesWhenShown) {
    sheet().formatRange(CellRange::cell(2, 2), [](CellStyle& s) {
        s.bottom = BorderLine{1, qRgb(0, 0, 0)};
    });
    sheet().setShowGridLines(false);
    QImage image = paint();
    const QRect b2 = m_frame.cellRect(2, 2);
    // The border lies on the last pixel row of the cell, the same place where a grid line would
    // be. Row 3 has no border and stays white there while the grid is off.
    EXPECT_EQ(image.pixel(b2.center().x(), b2.bottom()), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(b2.center().x(), m_frame.cellRect(3, 2).bottom()), qRgb(255, 255, 255));
    sheet().setShowGridLines(true);
    image = paint();
    EXPECT_NE(image.pixel(b2.center().x(), m_frame.cellRect(3, 2).bottom()), qRgb(255, 255, 255));

    // On a 600 dpi printer a thin rule keeps the weight of a screen pixel: about 6 dots.
    const SheetScale print(600, 100, SheetFonts::charWidth(m_book, 600));
    const SheetFrame page = SheetFrameBuilder(m_book, sheet(), print)
                                .pageFrame({1, 4}, {1, 4}, {0, 0, 2000, 800}, 0, 0, false, true);
    QImage paper(2000, 800, QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        QPainter p(&paper);
        SheetPainter(sheet(), page).paint(p);
    }
    const QRect cell = page.cellRect(2, 2);
    int dots = 0;
    // Looks ten dots past the cell, since a rule several dots thick may reach over its edge.
    for (int y = cell.top(); y < cell.bottom() + 10; ++y)
        dots += paper.pixel(cell.center().x(), y) == qRgb(0, 0, 0);
    // One screen pixel is 600 / 96 = 6.25 dots, which leaves 5 to 7 after rounding.
    EXPECT_GE(dots, 5);
    EXPECT_LE(dots, 7);
}

} // namespace
