// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Sheet;
class XlsxFormats;

/// The <sheetData> element of a sheet part: its rows with their heights and its cells with
/// their formats, formulas with their cached values.
///
/// It is made in two steps. The constructor runs on the writing thread: it reads what the
/// workbook computes on demand (formula results), numbers the cells' formats in the order
/// of their first use and grows the sheet's used range. write() then only reads the sheet
/// and the frozen format numbers, so the sheets of a workbook can be written side by side.
class XlsxSheetData {
public:
    /// The used range as the part's <dimension> gives it (0-based, inclusive).
    struct Extent {
        static constexpr std::uint32_t NoRow = 1048576; ///< no row used yet
        static constexpr std::uint32_t NoCol = 16384;   ///< no column used yet
        std::uint32_t rowMin = NoRow;
        std::uint32_t rowMax = 0;
        std::uint32_t colMin = NoCol;
        std::uint32_t colMax = 0;
    };

    /// Reads the sheet; `extent` comes in with what the columns set and grows by the rows
    /// and cells. A cell beyond the file's rows or columns, or a text longer than a cell
    /// holds, raises SheetFileError.
    XlsxSheetData(const Sheet& sheet, XlsxFormats& formats, Extent& extent);

    /// Appends the element; an empty sheet gives <sheetData/>.
    void write(std::string& out) const;

private:
    const Sheet& m_sheet;
    const std::vector<std::int32_t>& m_xf; ///< the file's format number of each style
    /// The markup of formula and error cells, in cell order.
    std::vector<std::string> m_formulaCells;
    int m_defaultRowHeight;
};
