// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/view/SheetFrame.h"

#include <QString>

#include <span>

class QPainter;
class Sheet;
class SheetFonts;
struct CellStyle;

/// Paints the texts of the cells the way spreadsheets show them: aligned as the cell's
/// style says (general: numbers right, text left, logical values centred), in the cell's
/// font, text running on into empty neighbour cells, numbers too wide shown as "###",
/// wrapped text kept inside its cell.
class CellTextPainter {
public:
    CellTextPainter(const Sheet& sheet, const SheetFrame& frame, SheetFonts& fonts);

    /// Paints one pane (frozen or scrolled rows × frozen or scrolled columns), clipped to
    /// it. Text of cells left of the pane down to column minCol may flow into it.
    void paintPane(QPainter& painter, std::span<const AxisSegment> rows,
                   std::span<const AxisSegment> cols, const QRect& pane, int minCol);

private:
    struct Item {
        QString text;
        const CellStyle* style = nullptr;
        int align = 0; ///< the resolved horizontal alignment: 2 left, 3 centre, 4 right
        bool number = false;
    };

    bool occupied(int row, int col) const;
    bool readItem(int row, int col, Item& item) const;
    void paintRow(QPainter& painter, const AxisSegment& row, std::span<const AxisSegment> cols,
                  const QRect& pane, int minCol);
    void flowInFromLeft(QPainter& painter, const AxisSegment& row,
                        std::span<const AxisSegment> cols, const QRect& pane, int minCol);
    /// Paints one item whose cell is cell; neighbours it may run into are cols[i-1], cols[i+1].
    void paintItem(QPainter& painter, const Item& item, const QRect& cell, const QRect& pane,
                   int row, std::span<const AxisSegment> cols, int i);

    /// The cell widened over the empty neighbours a too long text runs into.
    QRect flowRect(const Item& item, const QRect& cell, const QRect& pane, int row,
                   std::span<const AxisSegment> cols, int i, int needed) const;

    const Sheet& m_sheet;
    const SheetFrame& m_frame;
    SheetFonts& m_fonts;
    int m_pad;
    int m_painterFont = -1; ///< the font index the painter holds now
};
