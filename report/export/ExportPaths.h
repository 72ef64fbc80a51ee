// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Where the report's file commands put their files.

/// The temporary spreadsheet handed to the associated program: "TmpExcel.xls" in the
/// directory of the "Temp" alias, or in the per-user temporary directory when the alias is
/// missing or empty. A directory stored with a trailing separator gets no second one.
QString excelFilePath();

/// The name of a text file as the user chose it, with ".txt" appended when the file's own
/// name holds no full stop ("report" gives "report.txt", "report.old" stays); full stops in
/// the directories do not count.
QString textFileName(const QString& chosen);
