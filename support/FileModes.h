// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <sys/types.h>

/// The permissions of the files the programs write: a new file gets the usual mode (0666
/// less the umask), a file that replaces another keeps the mode of the one it replaces.
namespace FileModes {
/// 0666 less the process's umask.
mode_t forNewFile();
/// Gives the file at path the mode the file at target should have: target's own mode
/// when it exists, else forNewFile(). False when the mode cannot be set.
bool setForTarget(const QString& path, const QString& target);
} // namespace FileModes
