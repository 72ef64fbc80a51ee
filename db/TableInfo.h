// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TableFile.h"

#include <QStringList>

/// The description of a table for scripts and for the user: what `datoskop-cli info` prints.
namespace TableInfo {
/// Lines: format, record count, code page, then one line per field (name, type letter and
/// kind, width, decimals), then the faults the table was opened despite.
QStringList describe(const TableFile& table);
/// The program's name of a field kind ("String", "Integer", ...).
QString typeName(FieldType type);
} // namespace TableInfo
