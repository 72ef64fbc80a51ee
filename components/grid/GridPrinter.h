// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QList>

class Dataset;
class QPagedPaintDevice;

/// Prints the rows of a dataset as a table: the field names as a heading on every page,
/// the columns in the given widths (scaled to the page when they are wider), the rows as
/// many as fit per page. Numbers stand right, text left.
class GridPrinter {
public:
    /// widths are the on-screen column widths in pixels, one per field.
    GridPrinter(Dataset& dataset, QList<int> widths, QFont font);

    /// Prints every record onto the device; returns the number of pages.
    int print(QPagedPaintDevice& device);

private:
    Dataset& m_dataset;
    QList<int> m_widths;
    QFont m_font;
};
