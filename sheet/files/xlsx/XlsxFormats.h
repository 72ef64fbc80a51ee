// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

struct lxw_workbook;
struct lxw_format;
class Workbook;

/// The libxlsxwriter formats of a workbook's styles, made when first used, and the
/// workbook's default font set on the file's Normal style.
class XlsxFormats {
public:
    XlsxFormats(const Workbook& book, lxw_workbook* file);

    /// The format of a workbook style.
    lxw_format* format(uint32_t style);
    /// The file's number of a style's format, given in the order of first use (the
    /// library writes the used formats only); 0 for a style the workbook lacks.
    int32_t xfIndex(uint32_t style) {
        return style < m_xf.size() && m_xf[style] >= 0 ? m_xf[style] : assignXfIndex(style);
    }
    /// Every style's number so far (-1: not used).
    const std::vector<int32_t>& xfIndices() const { return m_xf; }

private:
    lxw_format* make(uint32_t style) const;
    int32_t assignXfIndex(uint32_t style);

    const Workbook& m_book;
    lxw_workbook* m_file;
    std::vector<lxw_format*> m_formats;
    std::vector<int32_t> m_xf;
};
