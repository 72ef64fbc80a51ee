// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPen>

/// The cell border line styles, numbered as the spreadsheet formats number them, and the
/// pens that draw them.
namespace BorderPen {

enum Style {
    None = 0,
    Thin = 1,
    Medium = 2,
    Dashed = 3,
    Dotted = 4,
    Thick = 5,
    Double = 6,
    Hair = 7,
    MediumDashed = 8,
    DashDot = 9,
    MediumDashDot = 10,
    DashDotDot = 11,
    MediumDashDotDot = 12,
    SlantedDashDot = 13,
};

/// The line width of a style in device pixels at a zoom factor (at least 1; 0 for none).
int width(int style, double factor);
/// The pen of a style; Qt::NoPen for none and unknown styles. A double line is drawn as two
/// thin lines by the caller; its pen is the thin one.
QPen pen(int style, const QColor& color, double factor);

} // namespace BorderPen
