// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Files we write compared with golden files in tests/golden/: an .xlsx package part by part
/// (each normalised: one XML tag to a line, the package's timestamps blanked) and an .xls
/// file by the records of its workbook stream (one record a line: id, name, length, then its
/// bytes in hex). A difference fails the test with the first lines that differ. When a
/// change is meant, run the test with DATOSKOP_UPDATE_GOLDEN=1: the golden files are
/// rewritten, and their diff in git shows what changed.
namespace GoldenFiles {
/// The parts of the .xlsx file at path against tests/golden/<golden>/ (with parts.txt
/// listing the parts in their order).
void expectXlsx(const QString& path, const QString& golden);
/// The records of the .xls file at path against tests/golden/<golden>.txt.
void expectXls(const QString& path, const QString& golden);
} // namespace GoldenFiles
