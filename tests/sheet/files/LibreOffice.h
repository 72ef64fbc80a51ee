#pragma once

#include <QString>

/// Converts files with a headless LibreOffice (private profile), for checking what we write
/// the way a real spreadsheet program reads it.
namespace LibreOffice {
/// True when soffice is on PATH.
bool available();
/// Converts `file` into `outDir` with a filter ("csv:…", "xlsx", "fods"); the path of the
/// result, empty when the conversion failed.
QString convert(const QString& file, const QString& filter, const QString& extension,
                const QString& outDir);
} // namespace LibreOffice
