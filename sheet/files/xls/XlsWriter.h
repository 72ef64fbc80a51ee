// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class Workbook;
namespace OleStorage {
class StreamWriter;
}

/// Saves a workbook as an Excel 97 file (.xls, BIFF8 in an OLE2 container): every sheet
/// with its cells, formulas with their cached values, styles, column and row layout, view
/// and print settings.
class XlsWriter {
public:
    /// The file's bytes.
    static QByteArray toBytes(const Workbook& book);
    /// Writes the file whole or not at all; failures raise SheetFileError naming the file.
    static void save(const Workbook& book, const QString& path);

private:
    /// Writes the BIFF8 record stream: workbook globals, then each sheet.
    static void writeStream(const Workbook& book, OleStorage::StreamWriter& out);
};
