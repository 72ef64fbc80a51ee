// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/print/PrintPlan.h"

#include "sheet/model/EF1Error.h"
#include "sheet/model/Workbook.h"

// Paginates the sheets in print order and adds their pages up in m_pageCount; page() later walks
// the same list to turn a print-wide number into a sheet and an index within it. A returned Page
// points into m_sheets, so it must not outlive the plan.
PrintPlan::PrintPlan(const Workbook& book, const PageMetrics& metrics, const QSizeF& paper) {
    const Paginator paginator(metrics, paper);
    const Sheet& active = book.activeSheet();
    const PrintSettings& setUp = active.print();
    const auto add = [&](const Sheet& sheet, const PrintSettings& settings) {
        SheetPages pages = paginator.paginate(sheet, sheet.index(), settings,
                                              Paginator::printedArea(sheet, settings));
        m_pageCount += pages.pageCount();
        m_sheets.push_back(std::move(pages));
    };
    if (!setUp.printArea.isEmpty()) {
        add(active, setUp);
        return;
    }
    for (int s = 1; s <= book.sheetCount(); ++s)
        add(book.sheet(s), setUp);
}

PrintPlan::Page PrintPlan::page(int number) const {
    if (number < 1 || number > m_pageCount)
        throw EF1Error(
            QStringLiteral("Stránka %1 mimo rozsah 1 až %2").arg(number).arg(m_pageCount));
    // Each sheet's count is taken off until the index falls inside one. With sheets of 3, 0 and 2
    // pages, page 4 starts as index 3, becomes 0, passes the empty sheet and lands on the third
    // sheet's index 0.
    int index = number - 1;
    for (const SheetPages& pages : m_sheets) {
        if (index < pages.pageCount())
            return {&pages, index};
        index -= pages.pageCount();
    }
    return {}; // not reached: the counts add up to m_pageCount
}
