// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Turns the sheet's units into device pixels at a zoom: column widths in 1/256 of a
/// character, row heights in twips, font sizes in points. The character is the width of a
/// digit of the sheet's default font on the same device at 100 %.
class SheetScale {
public:
    static constexpr int MinZoom = 10;
    static constexpr int MaxZoom = 400;

    SheetScale() = default;
    /// dpi: the device's dots per inch; zoom in percent (kept within 10..400); charWidth in
    /// device pixels at 100 %.
    SheetScale(double dpi, int zoom, double charWidth);

    int zoom() const { return m_zoom; }
    double dpi() const { return m_dpi; }
    /// The zoom as a factor (1.0 at 100 %).
    double factor() const { return m_zoom / 100.0; }
    double charWidth() const { return m_charWidth; }

    /// How many device pixels a screen pixel at 100 % is: the zoom times dpi / 96. Line
    /// widths grow with it, so borders keep their weight on a printer.
    double lineFactor() const { return factor() * m_dpi / 96.0; }
    /// Pixels of a column width given in 1/256 of a character.
    int columnPixels(int width256) const;
    /// Pixels of a row height given in twips.
    int rowPixels(int twips) const;
    /// Pixels of a font size given in points (fractional, for QFont::setPixelSize rounding
    /// by the caller).
    double fontPixels(double points) const;
    /// Pixels of a length given in points at this zoom (heading sizes, margins).
    int pointPixels(double points) const;

    static int clampZoom(int zoom);

private:
    double m_dpi = 96;
    int m_zoom = 100;
    double m_charWidth = 7;
};
