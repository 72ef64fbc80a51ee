// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/CellRange.h"
#include "sheet/model/PrintSettings.h"
#include "sheet/print/PageMetrics.h"
#include "sheet/view/AxisLayout.h"
#include "sheet/view/SheetScale.h"

#include <QRect>
#include <QSizeF>

#include <vector>

class Sheet;

/// How one sheet falls into pages, in device pixels of the metrics' resolution.
struct SheetPages {
    int sheet = 0;  ///< the sheet's 1-based index in the book
    CellRange area; ///< the cells printed
    PrintSettings settings;
    SheetScale scale;      ///< the print scale on the device
    int headingWidth = 0;  ///< 0 without row headings
    int headingHeight = 0; ///< 0 without column headings
    QSize paper;           ///< the page, oriented
    QRect content;         ///< the page within its margins
    std::vector<AxisBand> rowBands;
    std::vector<AxisBand> colBands;

    int pageCount() const { return int(rowBands.size() * colBands.size()); }
    /// The row and column band of a page (0-based, in the print order: down the rows first,
    /// or across the columns first when the settings say left to right).
    const AxisBand& rowsOf(int page) const;
    const AxisBand& colsOf(int page) const;
    /// Where headings and cells of a page go: the page's top left corner within the
    /// margins, or centred when the settings say so.
    QRect block(int page) const;
};

/// Computes the pages of a sheet from its page set-up and the paper: which rows and
/// columns go on which page. Hidden rows and columns are left out; a row or column never
/// goes over a page edge unless it is longer than a whole page, when it is split at the
/// edges. Scale, margins, headings, centring, page order and fitting to a number of pages
/// are the settings'. Window-free.
class Paginator {
public:
    /// paper: the sheet of paper in inches, portrait (width below height).
    Paginator(const PageMetrics& metrics, const QSizeF& paper);

    /// The pages of the area of a sheet with these settings (not necessarily the sheet's
    /// own). Margins that leave no room raise EF1Error.
    SheetPages paginate(const Sheet& sheet, int sheetIndex, const PrintSettings& settings,
                        const CellRange& area) const;

    /// What a sheet prints: its print area within the used cells when one is set (empty
    /// when they do not meet), else the used cells (empty for an empty sheet).
    static CellRange printedArea(const Sheet& sheet, const PrintSettings& settings);

    /// The bands of indexes first..last of an axis for pages of a length; sizes of 0 are
    /// hidden indexes, left out.
    template <typename SizeFn>
    static std::vector<AxisBand> bands(const SizeFn& size, int first, int last, int length);

private:
    SheetPages layout(const Sheet& sheet, const PrintSettings& settings, const CellRange& area,
                      int percent, SheetPages pages) const;

    PageMetrics m_metrics;
    QSizeF m_paper;
};

template <typename SizeFn>
std::vector<AxisBand> Paginator::bands(const SizeFn& size, int first, int last, int length) {
    std::vector<AxisBand> out;
    AxisBand band;
    for (int i = first; i <= last; ++i) {
        const int s = size(i);
        if (s <= 0)
            continue;
        if (band.length > 0 && band.length + s > length) {
            out.push_back(band);
            band = {};
        }
        if (s > length) {
            // Longer than a page: in slices of a page each.
            for (int offset = 0; offset < s; offset += length)
                out.push_back({i, i, offset, std::min(length, s - offset)});
            continue;
        }
        if (band.length == 0)
            band.first = i;
        band.last = i;
        band.length += s;
    }
    if (band.length > 0)
        out.push_back(band);
    return out;
}
