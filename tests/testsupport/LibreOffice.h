// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// Converts files with a headless LibreOffice (private profile), for checking what we write
/// the way a real spreadsheet program reads it.
namespace LibreOffice {
/// True when soffice is on PATH.
bool available();
/// Converts the files into `outDir` with a filter ("csv:…", "xlsx"), all in one run;
/// false when LibreOffice did not finish.
bool convert(const QStringList& files, const QString& filter, const QString& outDir);

/// How LibreOffice shows one sheet of a workbook it opened in a (hidden) window.
struct SheetView {
    QString name;
    bool visible = true;
    int frozenRows = 0; ///< 0 when the panes are not frozen
    int frozenCols = 0;
};
/// Opens the file in LibreOffice with a view (headless conversion has none, so it keeps
/// no view settings of an .xlsx, whoever wrote it) and tells how each sheet shows; empty
/// when LibreOffice did not finish.
QList<SheetView> view(const QString& file);
} // namespace LibreOffice
