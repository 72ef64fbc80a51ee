// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

/// Converts files with a headless LibreOffice (private profile), for checking what we write
/// the way a real spreadsheet program reads it.
namespace LibreOffice {
/// True when soffice is on PATH.
bool available();
/// Converts the files into `outDir` with a filter ("csv:…", "xlsx"), all in one run;
/// false when LibreOffice did not finish.
bool convert(const QStringList& files, const QString& filter, const QString& outDir);
} // namespace LibreOffice
