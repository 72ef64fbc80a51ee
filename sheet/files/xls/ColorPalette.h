// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>

#include <array>
#include <cstdint>
#include <vector>

/// The 56 colours (indices 8 to 63) that BIFF8 cells and fonts refer to. Writing, a colour
/// of the built-in palette keeps its index; another takes over a slot no used colour needs,
/// and only when every slot is taken the nearest colour is used. Reading, indices are
/// turned back into colours through the file's own palette.
class ColorPalette {
public:
    static constexpr int First = 8;
    static constexpr int Count = 56;
    /// Index of the window text colour (automatic font colour).
    static constexpr uint16_t SystemText = 0x7FFF;

    ColorPalette();

    /// Plans the palette for a set of colours (call once, before index()).
    void assign(const std::vector<QRgb>& colors);
    /// The index of a colour after assign().
    uint16_t index(QRgb color) const;
    /// True when the palette differs from the built-in one (a PALETTE record is needed).
    bool isCustom() const { return m_custom; }
    /// Colour of a palette slot (8..63).
    QRgb slot(int index) const { return m_colors[size_t(index - First)]; }
    void setSlot(int index, QRgb color);

    /// The colour of an index as a reader sees it: 0-7 the fixed colours, 8-63 the palette,
    /// system colours as `fallback`.
    QRgb color(int index, QRgb fallback) const;

    static const std::array<QRgb, Count>& builtIn();

private:
    std::array<QRgb, Count> m_colors;
    bool m_custom = false;
};
