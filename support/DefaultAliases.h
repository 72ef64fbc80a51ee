// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The alias file of a first start: without "Aliasy.ini" the SQL logs, templates, history
/// and the temporary spreadsheet file would have nowhere to go, so the programs write one
/// whose GLOBAL, Sklady and Temp name per-user directories. Those directories are made by
/// whoever first writes into them; an existing alias file is never touched.
namespace DefaultAliases {
/// The per-user directory they lie under (~/.local/share/datoskop).
QString baseDirectory();
/// Writes "Aliasy.ini" when there is none; true when it wrote one. A file that cannot be
/// written raises Error.
bool ensure();
} // namespace DefaultAliases
