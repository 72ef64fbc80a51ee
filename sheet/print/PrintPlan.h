// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/print/Paginator.h"

#include <vector>

class Workbook;

/// The pages of one print of a book. With a print area on the active sheet only that area
/// prints; otherwise every sheet prints in order, an empty one giving no page. Every sheet
/// prints with the active sheet's page set-up (the report's), and the pages are numbered
/// through the whole print. Window-free.
class PrintPlan {
public:
    /// A page of the print: its sheet's pages and its index among them.
    struct Page {
        const SheetPages* sheet = nullptr;
        int index = 0;
    };

    PrintPlan(const Workbook& book, const PageMetrics& metrics, const QSizeF& paper);

    int pageCount() const { return m_pageCount; }
    /// A page by its number, 1..pageCount(); a number outside raises EF1Error.
    Page page(int number) const;
    const std::vector<SheetPages>& sheets() const { return m_sheets; }

private:
    std::vector<SheetPages> m_sheets;
    int m_pageCount = 0;
};
