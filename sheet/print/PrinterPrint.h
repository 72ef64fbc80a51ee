// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPrinter;
class Workbook;

/// Printing a book on the system's printers (CUPS) or into a PDF file through Qt's print
/// support: the print dialog (through Dialogs, so tests can answer it), then the pages with
/// a progress window that can stop the print, and the printer set-up dialog. The printer
/// and its paper are shared by every print of the program, as the platform's printer is.
namespace PrinterPrint {

/// Prints the book's print plan (see PrintPlan) on the shared printer; with showDialog the
/// print dialog comes first, and the orientation chosen there becomes the active sheet's.
/// A cancelled dialog or progress window raises EF1Canceled; a print that cannot start
/// raises EF1Error.
void print(Workbook& book, bool showDialog);

/// The printer set-up dialog: the printer and the paper of the prints to come. Returns
/// whether it was confirmed.
bool setup();

/// The printer the prints go to.
QPrinter& printer();

} // namespace PrinterPrint
