// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/XlsStyleWriter.h"

#include "sheet/files/SheetFileError.h"
#include "sheet/files/xls/BiffIds.h"
#include "sheet/files/xls/BiffStream.h"
#include "sheet/files/xls/BuiltInFormats.h"
#include "sheet/files/xls/ByteWriter.h"
#include "sheet/model/Workbook.h"

namespace {

// Writes the workbook's fonts, number formats, cell styles and palette as BIFF records. The
// constructor settles the numbering: it checks the style count, gathers the colours in use for the
// palette and gives each number format a file index. The write methods then translate model
// numbers through these tables, so the book's styles must stay the same in between. Records refer
// to each other by position, which makes the order and number of the fonts and XFs written part of
// the result.
constexpr uint16_t SystemFore = 64;
constexpr uint16_t SystemBack = 65;

// The inverse of the mapping in XlsStyleReader; a value other than top or middle counts as bottom.
uint8_t verticalCode(uint8_t vAlign) {
    switch (vAlign) {
    case CellStyle::Top:
        return 0;
    case CellStyle::Middle:
        return 1;
    default:
        return 2;
    }
}

QByteArray fontRecord(const SheetFont& font, uint16_t color) {
    ByteWriter w;
    w.u16(uint16_t(font.size));
    w.u16(uint16_t((font.italic ? 0x02 : 0) | (font.strikeOut ? 0x08 : 0)));
    w.u16(color);
    // BIFF stores boldness as a weight: 700 is bold, 400 normal.
    w.u16(font.bold ? 700 : 400);
    w.u16(0);                        // no super- or subscript
    w.u8(font.underline ? 0x01 : 0); // single underline
    w.u8(0);                         // family
    w.u8(0xEE);                      // Central European character set
    w.u8(0);
    // The length of the name is stored in a single byte, hence the cut at 255.
    w.shortUnicodeString(font.name.left(255));
    return w.data();
}

/// A style XF of the fifteen every workbook starts with.
QByteArray styleXf() {
    ByteWriter w;
    w.u16(0);
    w.u16(0);
    w.u16(0xFFF5); // locked, a style XF, no parent
    w.u8(0x20);    // bottom aligned
    w.u8(0);
    w.u8(0);
    w.u8(0);
    w.u32(0);
    w.u32(0);
    // Two colour indices of seven bits share the word: 64 | (65 << 7) is 0x20C0.
    w.u16(uint16_t(SystemFore | (SystemBack << 7)));
    return w.data();
}

} // namespace

XlsStyleWriter::XlsStyleWriter(const Workbook& book) : m_book(book) {
    if (book.styles().size() > uint32_t(MaxStyles))
        throw SheetFileError(
            QStringLiteral("Sešit má příliš mnoho různých formátů buněk (%1, nejvýše %2).")
                .arg(book.styles().size())
                .arg(MaxStyles));
    std::vector<QRgb> colors;
    for (uint32_t i = 0; i < book.fonts().size(); ++i)
        colors.push_back(book.font(uint16_t(i)).color);
    for (const CellStyle& s : book.styles().values()) {
        // Colours of absent patterns and lines are left out, so they take no palette slot.
        // writeXfs tests the same conditions and so asks only for colours gathered here.
        if (s.pattern != 0) {
            colors.push_back(s.patternFore);
            colors.push_back(s.patternBack);
        }
        for (const BorderLine* b : {&s.left, &s.right, &s.top, &s.bottom})
            if (b->style != 0)
                colors.push_back(b->color);
    }
    m_palette.assign(colors);

    int nextCustom = BuiltInFormats::FirstCustom;
    for (const QString& code : book.numberFormats().values()) {
        const auto builtIn = BuiltInFormats::indexOf(code);
        // The entry's position is the model's format number, its value the file index. Only codes
        // that are not built in use up a custom index, so those run without gaps.
        m_formatIndex.push_back(uint16_t(builtIn ? *builtIn : nextCustom++));
    }
}

uint16_t XlsStyleWriter::fontIndex(uint16_t modelFont) const {
    // File fonts 0-3 are the default font; index 4 does not exist in BIFF.
    return modelFont == 0 ? 0 : uint16_t(modelFont + 4);
}

void XlsStyleWriter::writeFonts(BiffStream& stream) const {
    const SheetFont base = m_book.font(0);
    const QByteArray defaultFont = fontRecord(base, m_palette.index(base.color));
    // fontIndex relies on exactly four copies standing before the other fonts.
    for (int i = 0; i < 4; ++i)
        stream.record(biff::Font, defaultFont);
    for (uint32_t i = 1; i < m_book.fonts().size(); ++i) {
        const SheetFont font = m_book.font(uint16_t(i));
        stream.record(biff::Font, fontRecord(font, m_palette.index(font.color)));
    }
}

void XlsStyleWriter::writeFormats(BiffStream& stream) const {
    const auto& codes = m_book.numberFormats().values();
    for (size_t i = 0; i < codes.size(); ++i) {
        // Built-in codes are known to readers by index alone and need no FORMAT record.
        if (m_formatIndex[i] < BuiltInFormats::FirstCustom)
            continue;
        ByteWriter w;
        w.u16(m_formatIndex[i]);
        w.unicodeString(codes[i]);
        stream.record(biff::Format, w.data());
    }
}

void XlsStyleWriter::writeXfs(BiffStream& stream) const {
    const QByteArray styleRecord = styleXf();
    // The style XFs take the indices below FirstCellXf; the cell XFs follow in the order of the
    // model's styles and name XF 0 as their parent.
    for (int i = 0; i < FirstCellXf; ++i)
        stream.record(biff::Xf, styleRecord);
    for (const CellStyle& s : m_book.styles().values()) {
        ByteWriter w;
        w.u16(fontIndex(s.font));
        w.u16(s.numberFormat < m_formatIndex.size() ? m_formatIndex[s.numberFormat] : 0);
        w.u16(uint16_t((s.locked ? 0x01 : 0) | (s.hidden ? 0x02 : 0))); // parent: XF 0
        // The file's alignments lie one below the model's, so 3 becomes 2 (centred); values
        // outside 1-7 become 0, general.
        const uint8_t horizontal = uint8_t(s.hAlign >= 1 && s.hAlign <= 7 ? s.hAlign - 1 : 0);
        // Bits 0-2 hold the horizontal alignment, bit 3 the wrap and the bits from 4 up the
        // vertical one: centred, wrapped and middle give 2 | 8 | 16 = 0x1A.
        w.u8(uint8_t(horizontal | (s.wrap ? 0x08 : 0) | (verticalCode(s.vAlign) << 4)));
        w.u8(s.rotation);
        w.u8(0);
        w.u8(0xFC); // every attribute group is the cell's own
        auto icv = [this](const BorderLine& b) -> uint32_t {
            // The colour of an absent line was not gathered for the palette, so the system colour
            // stands in.
            return b.style ? m_palette.index(b.color) : SystemFore;
        };
        auto line = [](const BorderLine& b) -> uint32_t { return b.style & 0x0F; };
        // Four line styles of four bits fill the lower half, and the left and right colours, seven
        // bits each, begin at bits 16 and 23. Thin lines on the left and right alone give 0x0011
        // in the lower half.
        w.u32(line(s.left) | (line(s.right) << 4) | (line(s.top) << 8) | (line(s.bottom) << 12) |
              (icv(s.left) << 16) | (icv(s.right) << 23));
        // The top and bottom colours take bits 0-13, and the pattern the six highest bits.
        w.u32(icv(s.top) | (icv(s.bottom) << 7) | (uint32_t(s.pattern & 0x3F) << 26));
        const uint16_t fore = s.pattern ? m_palette.index(s.patternFore) : SystemFore;
        const uint16_t back = s.pattern ? m_palette.index(s.patternBack) : SystemBack;
        w.u16(uint16_t(fore | (back << 7)));
        stream.record(biff::Xf, w.data());
    }
}

void XlsStyleWriter::write(BiffStream& stream) const {
    writeFonts(stream);
    writeFormats(stream);
    writeXfs(stream);
    ByteWriter normal; // the built-in style "Normal" on XF 0
    // The top bit marks a built-in style; the bits below it hold the XF index, here 0.
    normal.u16(0x8000);
    normal.u8(0);
    normal.u8(0xFF);
    stream.record(biff::Style, normal.data());
    // Without a PALETTE record readers use the standard colours, so it is written only when the
    // slots differ from them.
    if (m_palette.isCustom()) {
        ByteWriter w;
        w.u16(ColorPalette::Count);
        for (int i = ColorPalette::First; i < ColorPalette::First + ColorPalette::Count; ++i) {
            const QRgb c = m_palette.slot(i);
            w.u8(uint8_t(qRed(c)));
            w.u8(uint8_t(qGreen(c)));
            w.u8(uint8_t(qBlue(c)));
            // Each colour takes four bytes, the last of them unused.
            w.u8(0);
        }
        stream.record(biff::Palette, w.data());
    }
}
