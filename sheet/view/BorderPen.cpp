// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/view/BorderPen.h"

#include <algorithm>
#include <cmath>

namespace BorderPen {

namespace {

// Turns a border style number and a zoom factor into a line width and a Qt pen. width() decides
// whether anything is drawn: a number outside Thin to SlantedDashDot gives 0, which pen() turns
// into Qt::NoPen.
int baseWidth(int style) {
    switch (style) {
    case Medium:
    case MediumDashed:
    case MediumDashDot:
    case MediumDashDotDot:
    case SlantedDashDot:
        return 2;
    case Thick:
        return 3;
    case None:
        return 0;
    default:
        return 1;
    }
}

Qt::PenStyle lineStyle(int style) {
    switch (style) {
    case Dashed:
    case MediumDashed:
        return Qt::DashLine;
    case Dotted:
    case Hair:
        return Qt::DotLine;
    case DashDot:
    case MediumDashDot:
    case SlantedDashDot:
        return Qt::DashDotLine;
    case DashDotDot:
    case MediumDashDotDot:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

} // namespace

// Thick at factor 1.5 gives 4.5, rounded to 5; at 0.5 the factor counts as 1 and the width stays
// 3.
int width(int style, double factor) {
    if (style <= None || style > SlantedDashDot)
        return 0;
    // Lines grow with the zoom above 100 % only, so thin rules stay visible when zoomed out.
    return std::max(1, static_cast<int>(std::lround(baseWidth(style) * std::max(1.0, factor))));
}

QPen pen(int style, const QColor& color, double factor) {
    const int w = width(style, factor);
    // Qt draws a pen of width 0 as a one-pixel cosmetic line, so a missing border needs Qt::NoPen.
    if (w == 0)
        return QPen(Qt::NoPen);
    QPen p(color, w, lineStyle(style), Qt::FlatCap, Qt::MiterJoin);
    return p;
}

} // namespace BorderPen
