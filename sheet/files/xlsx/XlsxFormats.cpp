// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xlsx/XlsxFormats.h"

#include "sheet/model/Workbook.h"

#include <xlsxwriter.h>

namespace {

// Translates the workbook's styles into libxlsxwriter formats as they are asked for. format() has
// make() build a style's format once, from its font, number format, alignment, protection, fill
// and borders, and keeps the pointer under the style's number. assignXfIndex() goes through
// format() and keeps the number the library gives. The formats belong to the library's workbook,
// so the pointers are good only while that is open.
lxw_color_t color(QRgb rgb) {
    const lxw_color_t c = rgb & 0xFFFFFF;
    return c == 0 ? lxw_color_t(LXW_COLOR_BLACK) : c; // 0 means "no colour" to the library
}

void setFont(lxw_format* f, const SheetFont& font) {
    format_set_font_name(f, font.name.toUtf8().constData());
    // Sizes are in twentieths of a point and the library takes points: 220 becomes 11.
    format_set_font_size(f, font.size / 20.0);
    if (font.bold)
        format_set_bold(f);
    if (font.italic)
        format_set_italic(f);
    if (font.underline)
        format_set_underline(f, LXW_UNDERLINE_SINGLE);
    if (font.strikeOut)
        format_set_font_strikeout(f);
    // The alpha byte is masked off, so opaque black counts as black too and leaves the format's
    // colour unset.
    if ((font.color & 0xFFFFFF) != 0)
        format_set_font_color(f, color(font.color));
}

void setAlignment(lxw_format* f, const CellStyle& s) {
    // Indexed by hAlign, so the order must follow the model's codes; codes 0 and 1 both set
    // nothing. The elements are single bytes, which makes sizeof their count, and a code of 8 or
    // more is skipped.
    static constexpr uint8_t horizontal[] = {
        LXW_ALIGN_NONE,  LXW_ALIGN_NONE, LXW_ALIGN_LEFT,    LXW_ALIGN_CENTER,
        LXW_ALIGN_RIGHT, LXW_ALIGN_FILL, LXW_ALIGN_JUSTIFY, LXW_ALIGN_CENTER_ACROSS};
    if (s.hAlign < sizeof horizontal && horizontal[s.hAlign] != LXW_ALIGN_NONE)
        format_set_align(f, horizontal[s.hAlign]);
    if (s.vAlign == CellStyle::Top)
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    else if (s.vAlign == CellStyle::Middle)
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (s.wrap)
        format_set_text_wrap(f);
}

void setFill(lxw_format* f, const CellStyle& s) {
    if (s.pattern == 0)
        return;
    format_set_pattern(f, s.pattern);
    format_set_fg_color(f, color(s.patternFore));
    if (s.pattern != 1) // a solid fill has only its colour
        format_set_bg_color(f, color(s.patternBack));
}

void setBorders(lxw_format* f, const CellStyle& s) {
    using Setter = void (*)(lxw_format*, uint8_t);
    using ColorSetter = void (*)(lxw_format*, lxw_color_t);
    // The entries refer to the borders of s and live only for this call.
    const struct {
        const BorderLine& line;
        Setter style;
        ColorSetter color;
    } sides[] = {{s.left, format_set_left, format_set_left_color},
                 {s.right, format_set_right, format_set_right_color},
                 {s.top, format_set_top, format_set_top_color},
                 {s.bottom, format_set_bottom, format_set_bottom_color}};
    for (const auto& side : sides) {
        // Style 0 is no line; its colour is then left out as well.
        if (side.line.style) {
            side.style(f, side.line.style);
            side.color(f, color(side.line.color));
        }
    }
}

} // namespace

// Both tables get their size from the styles the book has now. A style added to the book later is
// outside them and gets nullptr from format().
XlsxFormats::XlsxFormats(const Workbook& book, lxw_workbook* file)
    : m_book(book), m_file(file), m_formats(book.styles().size(), nullptr),
      m_xf(book.styles().size(), -1) {
    // The first format of the file is its Normal style: it carries the default font.
    if (lxw_format* normal = STAILQ_FIRST(file->formats)) {
        const SheetFont font = book.font(0);
        format_set_font_name(normal, font.name.toUtf8().constData());
        format_set_font_size(normal, font.size / 20.0);
    }
}

lxw_format* XlsxFormats::format(uint32_t style) {
    if (style >= m_formats.size())
        return nullptr;
    if (!m_formats[style])
        m_formats[style] = make(style);
    return m_formats[style];
}

// The library numbers a format when its index is first asked for, so the order of calls sets the
// numbering. format() has checked the style against a table of the same size as m_xf, so the store
// stays in range.
int32_t XlsxFormats::assignXfIndex(uint32_t style) {
    lxw_format* f = format(style);
    if (!f)
        return 0;
    return m_xf[style] = lxw_format_get_xf_index(f);
}

// Needs an index the book has; format() checks it first. Each call adds another format to the
// file, which is why the result is kept.
lxw_format* XlsxFormats::make(uint32_t index) const {
    const CellStyle& s = m_book.style(index);
    lxw_format* f = workbook_add_format(m_file);
    setFont(f, m_book.font(s.font));
    const QString& code = m_book.numberFormat(s.numberFormat);
    if (code != QLatin1String("General"))
        format_set_num_format(f, code.toUtf8().constData());
    setAlignment(f, s);
    // The library's formats start locked and not hidden, so only departures from that are set.
    if (!s.locked)
        format_set_unlocked(f);
    if (s.hidden)
        format_set_hidden(f);
    setFill(f, s);
    setBorders(f, s);
    return f;
}
