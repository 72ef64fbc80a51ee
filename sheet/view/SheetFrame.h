// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/view/AxisLayout.h"
#include "sheet/view/SheetScale.h"

#include <QRect>

/// What one painting of a sheet shows and where: the rows and columns laid out in device
/// pixels, the headings, and the display options. The view builds one per screen frame;
/// printing builds one per page.
struct SheetFrame {
    SheetScale scale;
    AxisLayout rows;
    AxisLayout cols;
    /// Column sizes, for text flowing in from columns left of the painted ones.
    AxisLayout::SizeFn colSize;
    /// The whole painted area, headings included; cells lie right of cols.start() and
    /// below rows.start().
    QRect area;
    bool rowHeadings = false; ///< row numbers left of the cells
    bool colHeadings = false; ///< column letters above the cells
    bool gridLines = false;
    bool noColor = false;   ///< black text and black and white fills (printing)
    bool selection = false; ///< the selection and current cell are drawn (screen only)
    bool page = false;      ///< a printed page: the grid is closed on its top and left too

    /// The rectangle of the cells, without the headings.
    QRect cellArea() const { return QRect(QPoint(cols.start(), rows.start()), area.bottomRight()); }
    /// A cell's rectangle, or an empty one when it is not in the frame.
    QRect cellRect(int row, int col) const {
        const AxisSegment* r = rows.find(row);
        const AxisSegment* c = cols.find(col);
        if (!r || !c)
            return {};
        return QRect(c->pos, r->pos, c->size, r->size);
    }
};
