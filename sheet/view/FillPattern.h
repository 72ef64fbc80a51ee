// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBrush>
#include <QColor>

class QPainter;
class QRect;

/// The cell fill patterns of the sheet, numbered as the spreadsheet formats number them:
/// 0 no fill, 1 solid, 2..18 the 8×8 dot patterns (2 = 50 % grey, ..., 17 = 12.5 % grey,
/// 18 = 6.25 % grey, the sparse pattern the marks use). A pattern's set dots take the
/// foreground colour and the rest the background colour.
namespace FillPattern {

constexpr int None = 0;
constexpr int Solid = 1;
constexpr int Last = 18;

/// The 8 rows of a dot pattern, the highest bit leftmost; all zero for 0 and 1.
const unsigned char* bits(int pattern);
/// The brush that paints a pattern; Qt::NoBrush for 0 and for numbers outside 0..18.
QBrush brush(int pattern, const QColor& fore, const QColor& back);
/// Fills a rectangle with a pattern; nothing for no fill.
void fill(QPainter& painter, const QRect& rect, int pattern, const QColor& fore,
          const QColor& back);

} // namespace FillPattern
