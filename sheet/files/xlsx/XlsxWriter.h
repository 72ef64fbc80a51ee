// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QIODevice;
class Workbook;

/// Saves a workbook as an Office Open XML file (.xlsx): every sheet with its cells, formulas
/// with their cached values, styles, layout and print settings.
///
/// libxlsxwriter writes the package's small parts and each sheet part around its rows; the
/// rows are written here (XlsxSheetData) and the package is built here (ZipWriter), the
/// sheet parts made and compressed two at a time. The bytes do not depend on the threads.
class XlsxWriter {
public:
    /// Writes the package into a device; `path` names the file in error messages.
    static void write(const Workbook& book, QIODevice& device, const QString& path);
    /// Writes the file whole or not at all; failures raise SheetFileError naming the file.
    static void save(const Workbook& book, const QString& path);
};
