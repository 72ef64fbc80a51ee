// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/grid/GridPrinter.h"

#include "components/grid/FieldInput.h"
#include "db/sql/Dataset.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <numeric>

// Lays a dataset out as a paged table on a paint device. print first turns the on-screen column
// widths into a list of left edges in device units, then walks the records a page at a time,
// drawing a bold heading and a rule before each page's rows. Heading and cells share those edges,
// so they line up on every page.
GridPrinter::GridPrinter(Dataset& dataset, QList<int> widths, QFont font)
    : m_dataset(dataset), m_widths(std::move(widths)), m_font(std::move(font)) {}

int GridPrinter::print(QPagedPaintDevice& device) {
    QPainter painter(&device);
    painter.setFont(m_font);
    const QRect page = painter.viewport();
    const QFontMetrics metrics(m_font, &device);
    const int lineHeight = metrics.height() + metrics.height() / 4;
    // Stops at the shorter of fields and widths, so neither list is indexed past its end.
    const int columns = std::min<int>(m_dataset.fieldCount(), m_widths.size());
    // Screen pixels become device pixels; a table wider than the page is squeezed onto it.
    const double screenToDevice = device.logicalDpiX() / 96.0;
    const double total =
        std::accumulate(m_widths.begin(), m_widths.begin() + columns, 0.0) * screenToDevice;
    // Shrinks only, never stretches: a total of 12000 on a page 9600 wide gives 0.8. A total of
    // zero takes the 1.0 branch, so nothing is divided by it.
    const double scale = total > page.width() ? page.width() / total : 1.0;
    // Holds one entry more than there are columns: column c spans lefts[c] to lefts[c + 1], and
    // the last entry is the table's right edge.
    QList<int> lefts{0};
    for (int c = 0; c < columns; ++c)
        lefts.append(lefts.back() + static_cast<int>(m_widths[c] * screenToDevice * scale));

    // One line goes to the heading: height 1000 with lines of 30 gives 33 - 1 = 32 rows. The
    // minimum of 1 keeps the page loop advancing.
    const int rowsPerPage = std::max(1, page.height() / lineHeight - 1);
    const qint64 rows = m_dataset.recordCount();
    int pages = 0;
    // The pages == 0 test lets an empty dataset still print one page with its heading.
    for (qint64 first = 0; first < rows || pages == 0; first += rowsPerPage) {
        if (pages++ > 0)
            device.newPage();
        painter.setFont(QFont(m_font.family(), m_font.pointSize(), QFont::Bold));
        for (int c = 0; c < columns; ++c)
            painter.drawText(QRect(lefts[c], 0, lefts[c + 1] - lefts[c], lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, m_dataset.fields().at(c).name);
        painter.drawLine(0, lineHeight, lefts.back(), lineHeight);
        painter.setFont(m_font);
        const qint64 last = std::min(rows, first + rowsPerPage);
        for (qint64 row = first; row < last; ++row) {
            const int top = static_cast<int>(row - first + 1) * lineHeight;
            for (int c = 0; c < columns; ++c) {
                const Qt::Alignment align =
                    (isNumeric(m_dataset.fields().at(c).type) ? Qt::AlignRight : Qt::AlignLeft) |
                    Qt::AlignVCenter;
                const QRect cell(lefts[c] + 2, top, lefts[c + 1] - lefts[c] - 4, lineHeight);
                painter.drawText(cell, align, m_dataset.text(row, c));
            }
        }
    }
    return pages;
}
