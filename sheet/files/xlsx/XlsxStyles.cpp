// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xlsx/XlsxStyles.h"

#include "sheet/files/xls/BuiltInFormats.h"
#include "sheet/files/xlsx/XlsxColor.h"
#include "sheet/model/Workbook.h"

#include <cstring>

namespace {

// Collects the tables of the style part from the parser's events and turns them into styles of the
// workbook. start() appends a font, fill, border or cell format at its opening tag, and the
// elements inside it then fill in the last entry; the flags and m_borderSide tell which parent an
// element belongs to, as names such as color occur under several. Cell formats refer to the other
// tables by index, so apply() can join them only after the whole part has been read.
template <size_t N>
int indexOf(const char* value, const std::array<const char*, N>& names, int fallback) {
    if (!value)
        return fallback;
    for (size_t i = 0; i < N; ++i)
        if (std::strcmp(value, names[i]) == 0)
            return int(i);
    return fallback;
}

// The position in this table is the pattern number stored in the fill, so the order must not
// change: solid gives 1, and an unknown or missing name gives 0.
constexpr std::array<const char*, 19> Patterns{
    "none",           "solid",           "mediumGray",    "darkGray",  "lightGray",
    "darkHorizontal", "darkVertical",    "darkDown",      "darkUp",    "darkGrid",
    "darkTrellis",    "lightHorizontal", "lightVertical", "lightDown", "lightUp",
    "lightGrid",      "lightTrellis",    "gray125",       "gray0625"};
// Line styles beyond the eight the model draws map onto the nearest of them.
constexpr std::array<const char*, 14> Lines{"none",
                                            "thin",
                                            "medium",
                                            "dashed",
                                            "dotted",
                                            "thick",
                                            "double",
                                            "hair",
                                            "mediumDashed",
                                            "dashDot",
                                            "mediumDashDot",
                                            "dashDotDot",
                                            "mediumDashDotDot",
                                            "slantDashDot"};
constexpr std::array<uint8_t, 14> LineModel{0, 1, 2, 3, 4, 5, 6, 7, 2, 3, 2, 3, 2, 2};
// The empty first entry shifts general to 1, so that the index is the alignment number of the
// model.
constexpr std::array<const char*, 8> Horizontal{"",      "general", "left",    "center",
                                                "right", "fill",    "justify", "centerContinuous"};
// apply() reads the four sides of a border by these positions.
constexpr std::array<const char*, 4> Sides{"left", "right", "top", "bottom"};

} // namespace

void XlsxStyles::start(const char* name, const char** a) {
    if (std::strcmp(name, "numFmt") == 0) {
        // Kept by the format's own number, not by position; a number stated twice keeps the later
        // code.
        m_formats[int(number(a, "numFmtId", 0))] = attributeText(a, "formatCode");
    } else if (std::strcmp(name, "font") == 0) {
        m_fonts.emplace_back();
        // Starting values for a font that states no size or name; 220 twentieths are 11 points.
        m_fonts.back().size = 220;
        m_fonts.back().name = QStringLiteral("Calibri");
        m_inFont = true;
    } else if (m_inFont) {
        // Bold, italic and strike elements without a value mean "on", and an underline is on
        // unless its value is none. Sizes become rounded twentieths: 10.5 gives 210.
        SheetFont& f = m_fonts.back();
        if (std::strcmp(name, "b") == 0)
            f.bold = flag(a, "val", true);
        else if (std::strcmp(name, "i") == 0)
            f.italic = flag(a, "val", true);
        else if (std::strcmp(name, "strike") == 0)
            f.strikeOut = flag(a, "val", true);
        else if (std::strcmp(name, "u") == 0)
            f.underline = !attribute(a, "val") || std::strcmp(attribute(a, "val"), "none") != 0;
        else if (std::strcmp(name, "sz") == 0)
            f.size = int(number(a, "val", 11) * 20 + 0.5);
        else if (std::strcmp(name, "name") == 0)
            f.name = attributeText(a, "val");
        else if (std::strcmp(name, "color") == 0)
            f.color = XlsxColor::parse(a).value_or(0xFF000000);
    }
    // A separate chain, so elements inside a font pass through here as well. Its color is not
    // mistaken for a border's, because no border side is open then.
    if (std::strcmp(name, "fill") == 0) {
        m_fills.emplace_back();
        m_inFill = true;
    } else if (m_inFill && std::strcmp(name, "patternFill") == 0) {
        m_fills.back().pattern = uint8_t(indexOf(attribute(a, "patternType"), Patterns, 0));
    } else if (m_inFill && std::strcmp(name, "fgColor") == 0) {
        // A colour that cannot be resolved becomes opaque black here, and opaque white for the
        // background below.
        m_fills.back().fore = XlsxColor::parse(a).value_or(0xFF000000);
    } else if (m_inFill && std::strcmp(name, "bgColor") == 0) {
        m_fills.back().back = XlsxColor::parse(a).value_or(0xFFFFFFFF);
    } else if (std::strcmp(name, "border") == 0) {
        m_borders.emplace_back();
    } else if (!m_borders.empty() && m_borderSide < 0 && !m_inCellXfs &&
               indexOf(name, Sides, -1) >= 0) {
        // The side stays open until its end tag, so that the color element inside it finds the
        // right line.
        m_borderSide = indexOf(name, Sides, -1);
        m_borders.back()[size_t(m_borderSide)].style =
            LineModel[size_t(indexOf(attribute(a, "style"), Lines, 0))];
    } else if (m_borderSide >= 0 && std::strcmp(name, "color") == 0) {
        m_borders.back()[size_t(m_borderSide)].color = XlsxColor::parse(a).value_or(0xFF000000);
    } else if (std::strcmp(name, "cellXfs") == 0) {
        // The part also has xf elements in a table of named styles; without this flag they would
        // be mixed in and shift the numbers the cells use.
        m_inCellXfs = true;
    } else if (m_inCellXfs && std::strcmp(name, "xf") == 0) {
        Xf xf;
        xf.format = int(number(a, "numFmtId", 0));
        xf.font = int(number(a, "fontId", 0));
        xf.fill = int(number(a, "fillId", 0));
        xf.border = int(number(a, "borderId", 0));
        m_xfs.push_back(xf);
    } else if (m_inCellXfs && !m_xfs.empty() && std::strcmp(name, "alignment") == 0) {
        CellStyle& s = m_xfs.back().style;
        // The lower bound turns a match with the empty entry into general.
        s.hAlign = uint8_t(std::max(1, indexOf(attribute(a, "horizontal"), Horizontal, 1)));
        const char* v = attribute(a, "vertical");
        // Alignments other than top and center, such as justify, are treated as bottom.
        s.vAlign = !v                              ? CellStyle::Bottom
                   : std::strcmp(v, "top") == 0    ? CellStyle::Top
                   : std::strcmp(v, "center") == 0 ? CellStyle::Middle
                                                   : CellStyle::Bottom;
        s.wrap = flag(a, "wrapText", false);
    } else if (m_inCellXfs && !m_xfs.empty() && std::strcmp(name, "protection") == 0) {
        // Locked is the default when the attribute is missing.
        m_xfs.back().style.locked = flag(a, "locked", true);
        m_xfs.back().style.hidden = flag(a, "hidden", false);
    }
}

void XlsxStyles::end(const char* name) {
    // A side is closed only by its own end tag; the end of the color inside it leaves it open.
    if (std::strcmp(name, "font") == 0)
        m_inFont = false;
    else if (std::strcmp(name, "fill") == 0)
        m_inFill = false;
    else if (std::strcmp(name, "cellXfs") == 0)
        m_inCellXfs = false;
    else if (m_borderSide >= 0 && std::strcmp(name, Sides[size_t(m_borderSide)]) == 0)
        m_borderSide = -1;
}

// Meant for one call after the part is read: results are appended to m_styles, so a second call
// would add them all again.
void XlsxStyles::apply(Workbook& book) {
    std::vector<uint16_t> fonts;
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        // The file's first font becomes the workbook's default and takes index 0 without being
        // interned.
        if (i == 0)
            book.setDefaultFont(m_fonts[0]);
        fonts.push_back(i == 0 ? 0 : book.internFont(m_fonts[i]));
    }
    for (const Xf& xf : m_xfs) {
        CellStyle s = xf.style;
        // An index outside its table, here as for fills and borders below, leaves the style's own
        // default in place.
        if (xf.font >= 0 && size_t(xf.font) < fonts.size())
            s.font = fonts[size_t(xf.font)];
        // A code defined in the file takes precedence over the built-in one of the same number; a
        // number known to neither becomes General.
        const auto custom = m_formats.find(xf.format);
        s.numberFormat = book.internNumberFormat(
            custom != m_formats.end()
                ? custom->second
                : BuiltInFormats::code(xf.format).value_or(QStringLiteral("General")));
        if (xf.fill >= 0 && size_t(xf.fill) < m_fills.size()) {
            const Fill& f = m_fills[size_t(xf.fill)];
            s.pattern = f.pattern;
            // Colours are copied only with a pattern, so fills without one do not produce styles
            // that differ merely in unused colours.
            if (f.pattern) {
                s.patternFore = f.fore;
                s.patternBack = f.back;
            }
        }
        if (xf.border >= 0 && size_t(xf.border) < m_borders.size()) {
            const auto& b = m_borders[size_t(xf.border)];
            s.left = b[0];
            s.right = b[1];
            s.top = b[2];
            s.bottom = b[3];
        }
        // One entry for each cell format, even if its style equals an earlier one, so that
        // positions keep matching the numbers in the file.
        m_styles.push_back(book.internStyle(s));
    }
}
