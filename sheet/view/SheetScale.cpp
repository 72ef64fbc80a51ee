// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/view/SheetScale.h"

#include <algorithm>
#include <cmath>

// Converts sheet units to device pixels from the resolution or the digit width, times the zoom; a
// dpi or charWidth that is not positive falls back to 96 or 7.
SheetScale::SheetScale(double dpi, int zoom, double charWidth)
    : m_dpi(dpi > 0 ? dpi : 96), m_zoom(clampZoom(zoom)),
      m_charWidth(charWidth > 0 ? charWidth : 7) {}

int SheetScale::columnPixels(int width256) const {
    if (width256 <= 0)
        return 0;
    // A column that has any width keeps at least one pixel, so it stays reachable.
    return std::max(1, static_cast<int>(std::lround(width256 / 256.0 * m_charWidth * factor())));
}

int SheetScale::rowPixels(int twips) const {
    if (twips <= 0)
        return 0;
    // There are 1440 twips to an inch: 300 twips at 96 dpi give 20 pixels at 100 % and 30 at 150
    // %.
    return std::max(1, static_cast<int>(std::lround(twips / 1440.0 * m_dpi * factor())));
}

double SheetScale::fontPixels(double points) const {
    return points / 72.0 * m_dpi * factor();
}

int SheetScale::pointPixels(double points) const {
    return static_cast<int>(std::lround(fontPixels(points)));
}

int SheetScale::clampZoom(int zoom) {
    return std::clamp(zoom, MinZoom, MaxZoom);
}
