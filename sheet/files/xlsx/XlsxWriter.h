// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class Workbook;

/// Saves a workbook as an Office Open XML file (.xlsx) through libxlsxwriter: every sheet
/// with its cells, formulas with their cached values, styles, layout and print settings.
class XlsxWriter {
public:
    /// The file's bytes.
    static QByteArray toBytes(const Workbook& book);
    /// Writes the file whole or not at all; failures raise SheetFileError naming the file.
    static void save(const Workbook& book, const QString& path);
};
