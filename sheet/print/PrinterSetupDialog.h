// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QComboBox;
class QPrinter;

/// The printer set-up: which of the system's printers the prints go to and on which paper.
/// OK stores both into the printer; Storno and Esc leave it alone.
class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrinterSetupDialog(QPrinter& printer, QWidget* parent = nullptr);

    /// Stores the choice into the printer (done by OK).
    void apply();

    QComboBox* printerBox;
    QComboBox* paperBox;

private:
    QPrinter& m_printer;
};
