// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

/// The path helpers of the main window.
namespace FilePaths {
/// The file-name part of a path: what follows the last "/" (the whole text without one).
QString JmenoSouboru(const QString& path);
/// The path up to and including the last "/" (empty without one).
QString CestaSouboru(const QString& path);
/// The size of a file in bytes, read without opening it for writing; nothing when the
/// file cannot be opened for reading (missing, a directory, no permission).
std::optional<qint64> fileSize(const QString& path);
} // namespace FilePaths
