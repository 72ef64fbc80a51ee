// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/files/xls/XlsGlobals.h"

#include <QByteArray>

class BiffRecordReader;

/// Reads the workbook globals of a BIFF8 stream: fonts, formats, XFs, palette, sheets,
/// external sheet references, the print areas, the shared strings and the window.
/// An encrypted file or another BIFF version raises SheetFileError.
class XlsGlobalsReader {
public:
    static XlsGlobals read(const QByteArray& stream);

private:
    static void readRecord(BiffRecordReader& records, XlsGlobals& globals);
};
