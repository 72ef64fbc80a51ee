// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/files/text/TextPrintSettings.h"

#include <QByteArray>
#include <QString>

class Workbook;

/// Writes a workbook as fixed-width CP1250 text: every visible row of every sheet, sheet 1
/// first, lines separated by CR LF and no line end after the last. In printer mode the
/// ESC/P codes of the settings open and close the text and every line is converted to the
/// printer's code page (this is the spool file of text-mode printing).
class TextExport {
public:
    /// The text as bytes. Each sheet's current cell ends on its last exported cell, as
    /// the export walks the cells; the active sheet stays the same.
    static QByteArray textBytes(Workbook& book, bool printer,
                                const TextPrintSettings& settings = {});
    /// Writes the text to the path, whole or not at all; a file that cannot be written
    /// raises SheetFileError naming it.
    static void ZapisText(Workbook& book, const QString& path, bool printer,
                          const TextPrintSettings& settings = {});
};
