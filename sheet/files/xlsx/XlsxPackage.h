// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/files/xlsx/XmlReader.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class ZipArchive;

/// The workbook-level parts of an .xlsx package: where the workbook part is, its sheets
/// and their parts, the print areas, the active sheet and the shared strings.
struct XlsxPackage {
    struct SheetPart {
        QString name;
        QString part;
        bool hidden = false; ///< state "hidden" or "veryHidden"
    };
    QString workbookPart;
    std::vector<SheetPart> sheets;
    QHash<int, QString> printAreas; ///< sheet position (0-based) -> area text
    int activeSheet = 0;
    QString stylesPart;
    QStringList sharedStrings;

    /// Reads the package's relationships, workbook and shared strings.
    static XlsxPackage read(const ZipArchive& zip);
};
