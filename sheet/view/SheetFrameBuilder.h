// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/CellRange.h"
#include "sheet/view/SheetFrame.h"

#include <QSize>

class Sheet;
class Workbook;

/// Lays out a sheet for painting: the sizes of its rows and columns at a scale (hidden ones
/// take none), the headings, and the rows and columns that fit into a viewport from the
/// sheet's TopRow and LeftCol, frozen rows and columns first.
class SheetFrameBuilder {
public:
    SheetFrameBuilder(const Workbook& book, const Sheet& sheet, const SheetScale& scale);

    /// The screen frame of a viewport of that size, with the sheet's own display options.
    SheetFrame viewFrame(const QSize& viewport) const;

    /// A printed page: the rows and columns of two bands in a block of the page, after row
    /// headings headingWidth wide and column headings headingHeight high (0: none), hidden
    /// rows and columns left out, up to the bands' or the block's end.
    SheetFrame pageFrame(const AxisBand& rows, const AxisBand& cols, const QRect& block,
                         int headingWidth, int headingHeight, bool gridLines, bool noColor) const;

    /// Pixel size of a row or column at the scale, 0 when hidden.
    int rowSize(int row) const;
    int colSize(int col) const;
    AxisLayout::SizeFn rowSizeFn() const;
    AxisLayout::SizeFn colSizeFn() const;

    /// The height of the column headings and the width of the row headings.
    int headingHeight() const;
    int headingWidth() const;

    /// The scale of a screen device: its dpi, the book's zoom and default font.
    static SheetScale screenScale(const Workbook& book, double dpi);

private:
    const Workbook& m_book;
    const Sheet& m_sheet;
    SheetScale m_scale;
};
