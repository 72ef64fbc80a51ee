// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class Workbook;

/// The one door to the spreadsheet file formats: saving a workbook in a file type
/// (4 .xls, 13 .xlsx, 3 tab-separated text as shown, 6 tab-separated plain values) and
/// loading a file, whose type is found from its content, not its name.
namespace SheetFiles {
/// Writes the workbook, whole or not at all. An unknown type or a failure raises
/// SheetFileError naming the file.
void save(const Workbook& book, const QString& path, int type);
/// A new workbook with the file's content; `type` gets the file's type (4 or 13).
/// A file that is no spreadsheet, is encrypted or damaged raises SheetFileError naming it.
std::unique_ptr<Workbook> load(const QString& path, int& type);
} // namespace SheetFiles
