// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHashFunctions>
#include <QRgb>

#include <cstdint>

/// One line of a cell's border. Styles follow the spreadsheet numbering: 0 none, 1 thin,
/// 2 medium, 3 dashed, 4 dotted, 5 thick, 6 double, 7 hair.
struct BorderLine {
    std::uint8_t style = 0;
    QRgb color = 0xFF000000;

    bool operator==(const BorderLine&) const = default;
};

/// The format of a cell, shared by many cells through the workbook's style table.
struct CellStyle {
    /// Horizontal alignment: 1 general (numbers right, text left), 2 left, 3 centred,
    /// 4 right, 5 fill, 6 justify, 7 centred across the selection.
    enum HAlign : std::uint8_t {
        General = 1,
        Left = 2,
        Center = 3,
        Right = 4,
        Fill = 5,
        Justify = 6,
        CenterAcross = 7
    };
    /// Vertical alignment: 1 top, 2 centred, 3 bottom.
    enum VAlign : std::uint8_t { Top = 1, Middle = 2, Bottom = 3 };
    /// Number formats built into every workbook (further ones are added by files).
    enum : std::uint16_t { FormatGeneral = 0, FormatAmount = 1 };
    /// Fill patterns 0 to 18 as spreadsheet programs number them: 0 none, 1 solid in the
    /// foreground colour, 2..18 the hatches and greys; 18 is the sparse 6.25 % grey
    /// (foreground dots over the background) that marks use.
    static constexpr std::uint8_t MaxPattern = 18;

    std::uint16_t font = 0; ///< index into the workbook's fonts; 0 = the default font
    std::uint16_t numberFormat = FormatGeneral; ///< index into the workbook's formats
    std::uint8_t hAlign = General;
    std::uint8_t vAlign = Bottom;
    bool wrap = false;
    std::uint8_t rotation = 0; ///< text orientation as the alignment setter takes it
    bool locked = true;        ///< not editable while the sheet is protected
    bool hidden = false;       ///< formula hidden while the sheet is protected
    std::uint8_t pattern = 0;
    QRgb patternFore = 0xFF000000;
    QRgb patternBack = 0xFFFFFFFF;
    BorderLine left, right, top, bottom;

    bool operator==(const CellStyle&) const = default;
};

inline size_t qHash(const BorderLine& b, size_t seed = 0) {
    return qHashMulti(seed, b.style, b.color);
}

inline size_t qHash(const CellStyle& s, size_t seed = 0) {
    return qHashMulti(seed, s.font, s.numberFormat, s.hAlign, s.vAlign, s.wrap, s.rotation,
                      s.locked, s.hidden, s.pattern, s.patternFore, s.patternBack, s.left, s.right,
                      s.top, s.bottom);
}
