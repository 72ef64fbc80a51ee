// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/files/xls/ColorPalette.h"

#include <cstdint>
#include <vector>

class BiffStream;
class Workbook;

/// The style tables of a workbook as BIFF8 records: FONT (the default font first), FORMAT
/// (codes beyond the built-in ones), the fifteen style XFs and one cell XF per style of the
/// workbook, STYLE and, when colours outside the built-in palette are used, PALETTE.
class XlsStyleWriter {
public:
    /// The first cell XF: the workbook's style 0.
    static constexpr int FirstCellXf = 15;
    /// The most cell styles BIFF8 can refer to.
    static constexpr int MaxStyles = 4000;

    /// Gathers fonts, formats and colours; too many styles raise SheetFileError.
    explicit XlsStyleWriter(const Workbook& book);

    void write(BiffStream& stream) const;
    /// The XF of a workbook style.
    uint16_t xfIndex(uint32_t style) const { return uint16_t(FirstCellXf + style); }

private:
    void writeFonts(BiffStream& stream) const;
    void writeFormats(BiffStream& stream) const;
    void writeXfs(BiffStream& stream) const;
    uint16_t fontIndex(uint16_t modelFont) const;

    const Workbook& m_book;
    ColorPalette m_palette;
    std::vector<uint16_t> m_formatIndex; ///< per workbook format
};
