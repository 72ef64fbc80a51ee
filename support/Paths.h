// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Where the program keeps its files on this platform.
namespace Paths {
/// The per-user config directory (~/.config/datoskop): ini files named without a path.
QString configDir();
/// The program's own directory: the executable's directory when it is writable,
/// else the per-user data directory (~/.local/share/datoskop). No trailing "/".
QString programDir();
/// The per-user temporary directory.
QString tempDir();
/// An ini file's path: a bare name lies in the config directory, a path stays as given.
QString iniPath(const QString& name);
} // namespace Paths
