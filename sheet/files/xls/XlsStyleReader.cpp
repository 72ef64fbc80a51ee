// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/XlsStyleReader.h"

#include "sheet/files/xls/BuiltInFormats.h"
#include "sheet/files/xls/XlsGlobals.h"
#include "sheet/model/Workbook.h"

#include <array>

namespace {

// Converts a file's fonts, number formats and XFs into workbook styles. Fonts and formats are
// interned first because each XF names them by file index; the style built from an XF is then
// stored at that XF's position, where style() looks it up. Colours are resolved through the file's
// palette on the way.
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

/// Line styles beyond the eight the model draws become the nearest of them.
uint8_t lineStyle(uint8_t biff) {
    // The mask keeps the index within the 16 entries. Styles 0-7 keep their number, while 8
    // becomes 2 and 9 becomes 3.
    static constexpr std::array<uint8_t, 16> map{0, 1, 2, 3, 4, 5, 6, 7, 2, 3, 2, 3, 2, 2, 1, 1};
    return map[biff & 0x0F];
}

SheetFont resolvedFont(const XlsGlobals& g, size_t index) {
    SheetFont font = g.fonts[index];
    font.color = g.palette.color(g.fontColors[index], Black);
    if (font.name.isEmpty())
        font.name = SheetFont().name;
    return font;
}

} // namespace

XlsStyleReader::XlsStyleReader(const XlsGlobals& g, Workbook& book) {
    // Entries start at 0, the default font, which is file font 0 whenever the file has fonts.
    std::vector<uint16_t> fonts(g.fonts.size(), 0);
    if (!g.fonts.empty()) {
        const SheetFont base = resolvedFont(g, 0);
        book.setDefaultFont(base);
        for (size_t i = 1; i < g.fonts.size(); ++i) {
            const SheetFont font = resolvedFont(g, i);
            // Fonts 1-3 repeat the default font in most files.
            fonts[i] = i <= 4 && font == base ? 0 : book.internFont(font);
        }
    }
    std::map<int, uint16_t> formats;
    for (const auto& [index, code] : g.formats)
        formats[index] = book.internNumberFormat(code);
    // A code given in the file wins over the built-in one with the same index; an index found in
    // neither becomes General.
    auto format = [&](int index) -> uint16_t {
        if (const auto it = formats.find(index); it != formats.end())
            return it->second;
        return book.internNumberFormat(
            BuiltInFormats::code(index).value_or(QStringLiteral("General")));
    };

    for (const XlsXf& xf : g.xfs) {
        CellStyle s;
        s.font = xf.font < fonts.size() ? fonts[xf.font] : 0;
        s.numberFormat = format(xf.format);
        // The model's alignments lie one above the file's: 2 (centred) becomes 3, and 7, which has
        // no counterpart, becomes General.
        s.hAlign = uint8_t(xf.hAlign <= 6 ? xf.hAlign + 1 : CellStyle::General);
        s.vAlign = xf.vAlign == 0   ? CellStyle::Top
                   : xf.vAlign == 1 ? CellStyle::Middle
                                    : CellStyle::Bottom;
        s.wrap = xf.wrap;
        s.rotation = xf.rotation;
        s.locked = xf.locked;
        s.hidden = xf.hidden;
        BorderLine* lines[4] = {&s.left, &s.right, &s.top, &s.bottom};
        for (int i = 0; i < 4; ++i) {
            lines[i]->style = lineStyle(xf.border[i]);
            // The colour of an absent line is left alone, so XFs that differ only there give equal
            // styles.
            if (lines[i]->style)
                lines[i]->color = g.palette.color(xf.borderColor[i], Black);
        }
        s.pattern = std::min<uint8_t>(xf.pattern, CellStyle::MaxPattern);
        if (s.pattern) {
            s.patternFore = g.palette.color(xf.patternFore, Black);
            s.patternBack = g.palette.color(xf.patternBack, White);
        }
        // One entry is added for every XF, even when two share a style, or later XF indices would
        // shift.
        m_styles.push_back(book.internStyle(s));
    }
}
