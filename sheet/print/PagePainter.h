// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/print/HeaderFooter.h"
#include "sheet/print/PageMetrics.h"
#include "sheet/print/Paginator.h"

class QPainter;
class Workbook;

/// Draws the pages of a print on any QPainter whose device has the metrics' resolution and
/// starts at the paper's corner (a printer, a PDF, an image): the cells of the page through
/// the same sheet painter as the screen, then the header in the top margin and the footer
/// in the bottom one, in the book's default font.
class PagePainter {
public:
    explicit PagePainter(const Workbook& book);

    /// Paints page index (0-based) of a sheet's pages.
    void paint(QPainter& painter, const SheetPages& pages, int index,
               const HeaderContext& context) const;

    /// The book's sizes on a device of that resolution.
    static PageMetrics metrics(const Workbook& book, double dpi);

private:
    void paintMargin(QPainter& painter, const SheetPages& pages, const QString& text,
                     const HeaderContext& context, bool footer) const;

    const Workbook& m_book;
};
