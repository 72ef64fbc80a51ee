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

private:
    lxw_format* make(uint32_t style) const;

    const Workbook& m_book;
    lxw_workbook* m_file;
    std::vector<lxw_format*> m_formats;
};
