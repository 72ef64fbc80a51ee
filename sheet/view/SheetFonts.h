// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/view/GlyphText.h"
#include "sheet/view/SheetScale.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>

#include <cstdint>
#include <unordered_map>

class Workbook;
struct SheetFont;

/// The Qt fonts of a workbook's cell fonts at one scale, made once per painting.
class SheetFonts {
public:
    /// Letters smaller than this are not drawn: at such a zoom-out they are unreadable
    /// specks, and leaving them out keeps a frame of thousands of cells quick.
    static constexpr int MinReadablePixels = 5;

    SheetFonts(const Workbook& book, const SheetScale& scale);

    /// The font of a font index (0 = the book's default font).
    const QFont& font(std::uint16_t index);
    /// The quick text layout of that font (see GlyphText).
    GlyphText& glyphs(std::uint16_t index);
    /// Its metrics on the painting device.
    const QFontMetrics& metrics(std::uint16_t index);
    /// Its text colour.
    QColor color(std::uint16_t index);
    /// Whether its letters are too small to read (a far zoom-out): such text is left out.
    bool tooSmall(std::uint16_t index);

    /// A sheet font as a Qt font of pixelSize pixels.
    static QFont toQFont(const SheetFont& font, double pixelSize);
    /// The width of a digit of the book's default font at 100 % on a device of that dpi:
    /// the unit of column widths.
    static double charWidth(const Workbook& book, double dpi);

private:
    struct Entry {
        QFont font;
        QFontMetrics metrics;
        GlyphText glyphs;
        QColor color;
    };
    Entry& entry(std::uint16_t index);

    const Workbook& m_book;
    SheetScale m_scale;
    std::unordered_map<std::uint16_t, Entry> m_entries;
};
