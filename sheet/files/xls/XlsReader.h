// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class Workbook;

/// Reads an Excel 97-2003 file (.xls, BIFF8), or an Excel 5/95 one (BIFF5/7: formulas keep
/// their cached results), into a new workbook: every worksheet with its values, the
/// formulas the model holds, styles, layout, view and print settings, hidden sheets hidden.
class XlsReader {
public:
    /// The workbook of a file image; a file that is not such a workbook, is encrypted or
    /// damaged raises SheetFileError naming `fileName`.
    static std::unique_ptr<Workbook> fromBytes(const QByteArray& image, const QString& fileName);
};
