// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

class Workbook;
struct XlsGlobals;

/// Brings the fonts, number formats and XFs of a file into a workbook's tables, in file
/// order, and maps each XF to the workbook style it became.
class XlsStyleReader {
public:
    XlsStyleReader(const XlsGlobals& globals, Workbook& book);

    /// The workbook style of an XF; 0 (the default style) for an XF the file lacks.
    uint32_t style(uint16_t xf) const { return xf < m_styles.size() ? m_styles[xf] : 0; }

private:
    std::vector<uint32_t> m_styles;
};
