// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/print/PrintPlan.h"

#include <QPageSize>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class Workbook;

/// One print of a book on a paged device, a printer or a PDF: lays the device out for the
/// paper and the page set-up's orientation, then paints the pages of the print plan one by
/// one, reporting progress after each.
class BookPrint {
public:
    /// Told the pages done and the pages to do after each page; false stops the print.
    using Progress = std::function<bool(int done, int total)>;

    /// The print of a book on a device of that resolution and paper.
    BookPrint(const Workbook& book, double dpi, const QPageSize& paper);

    const PrintPlan& plan() const { return m_plan; }

    /// Paints pages first..last (1-based, within the plan) onto the device; fileName is what
    /// the &F code of headers and footers shows. False when progress stopped the print.
    /// A print without pages raises EF1Error.
    bool paint(QPagedPaintDevice& device, int first, int last, const QString& fileName,
               const Progress& progress = {}) const;

    /// Writes the whole print as a PDF file, whole or not at all (a file that cannot be
    /// written raises EF1Error naming it); false when progress stopped it and nothing was
    /// written.
    static bool toPdf(const Workbook& book, const QString& path,
                      const QPageSize& paper = QPageSize(QPageSize::A4),
                      const Progress& progress = {});

    /// The resolution prints are laid out in when the device leaves it to us.
    static constexpr int PdfDpi = 600;

private:
    const Workbook& m_book;
    QPageSize m_paper;
    PrintPlan m_plan;
};
