// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/files/text/TextPrintSettings.h"

#include "sheet/files/text/TextPrintSettings.h"

#include <QString>

class TF1Book;

/// Text-mode printing of a report on a character printer: the report written in the text
/// writer's printer mode into the spool file "Kov_Tisk.txt", whose bytes then go unchanged
/// to the printer's port (see PrinterPort). Window-free; the text-print dialog and
/// datoskop-cli share it.
namespace TextPrint {

/// The spool file: in the directory of the Temp alias, or the per-user temporary directory
/// when the alias is missing.
QString spoolPath();

/// Writes the spool anew (a file that cannot be written raises its error) and sends it to
/// the port (see PrinterPort::send).
void print(TF1Book& book, const TextPrintSettings& settings, const QString& port);

} // namespace TextPrint
