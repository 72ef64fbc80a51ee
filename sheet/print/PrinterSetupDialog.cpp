// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/print/PrinterSetupDialog.h"

#include "sheet/print/PrintPaper.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace {
// Offers the installed printers and a fixed list of papers, with the current ones preselected. The
// boxes only hold the choice until OK runs apply(), which writes it to the given printer and to
// PrintPaper. The order of the list matters, as its first paper is the fallback when the current
// one is not in it.
const QPageSize::PageSizeId Papers[] = {QPageSize::A4,       QPageSize::A3,     QPageSize::A5,
                                        QPageSize::B5,       QPageSize::Letter, QPageSize::Legal,
                                        QPageSize::Executive};
} // namespace

PrinterSetupDialog::PrinterSetupDialog(QPrinter& printer, QWidget* parent)
    : QDialog(parent), m_printer(printer) {
    setObjectName(QStringLiteral("PrinterSetupDialog1"));
    setWindowTitle(QStringLiteral("Nastavení tiskárny"));
    printerBox = new QComboBox(this);
    printerBox->setObjectName(QStringLiteral("printerBox"));
    printerBox->addItems(QPrinterInfo::availablePrinterNames());
    // The box is not editable, so a name that is not in the list leaves the selection as it was.
    printerBox->setCurrentText(printer.printerName().isEmpty() ? QPrinterInfo::defaultPrinterName()
                                                               : printer.printerName());
    paperBox = new QComboBox(this);
    paperBox->setObjectName(QStringLiteral("paperBox"));
    for (QPageSize::PageSizeId id : Papers)
        paperBox->addItem(QPageSize::name(id), int(id));
    // findData() gives -1 for a paper outside the list, such as one picked in the print dialog.
    // The box then shows A4, and OK would store that.
    const int current = paperBox->findData(int(PrintPaper::current().id()));
    paperBox->setCurrentIndex(current < 0 ? 0 : current);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Storno"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The choice is stored before the dialog reports Accepted, so the caller can use the
        // printer at once.
        apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Tiskárna"), printerBox);
    form->addRow(QStringLiteral("Papír"), paperBox);
    form->addRow(buttons);
}

void PrinterSetupDialog::apply() {
    // With no printer installed the box is empty; the printer's name and output file then stay as
    // they are and only the paper changes.
    if (!printerBox->currentText().isEmpty()) {
        // An output file name left from printing into a file would keep sending the pages there
        // instead of to the chosen printer.
        m_printer.setOutputFileName({});
        m_printer.setPrinterName(printerBox->currentText());
    }
    const QPageSize paper(QPageSize::PageSizeId(paperBox->currentData().toInt()));
    m_printer.setPageSize(paper);
    PrintPaper::setCurrent(paper);
}
