// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// The Windows system error code of the same meaning as an errno value, as the launchers
/// report it: ENOENT 2, ENOTDIR 3, EACCES 5, ENOMEM 8, ENOEXEC 11 and their kin; an errno
/// without a counterpart gives 31 (a general failure).
int windowsErrorCode(int errnoValue);

/// Error codes the launchers set themselves.
namespace SystemError {
/// The command line is longer than the launchers take (ERROR_FILENAME_EXCED_RANGE).
inline constexpr int CommandTooLong = 206;
/// No program is associated with the file's type (SE_ERR_NOASSOC).
inline constexpr int NoAssociation = 31;
} // namespace SystemError
