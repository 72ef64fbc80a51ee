// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class Workbook;

/// Reads an Office Open XML file (.xlsx) into a new workbook with libzip and expat,
/// streaming each sheet: values, the formulas the model holds, styles, layout, view and
/// print settings.
class XlsxReader {
public:
    /// A file that is no .xlsx package or is damaged raises SheetFileError naming it.
    static std::unique_ptr<Workbook> fromFile(const QString& path);
};
