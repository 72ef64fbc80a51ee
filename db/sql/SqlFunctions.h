// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct sqlite3;

/// Text functions that know more than ASCII, as users of Czech tables expect: upper() and
/// lower() change every letter (č becomes Č), LIKE ignores the case of every letter.
namespace SqlFunctions {
/// Registers upper, lower and like (with and without ESCAPE) on a connection.
void install(sqlite3* db);
} // namespace SqlFunctions
