// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct sqlite3;

/// Text functions that know more than ASCII, as users of Czech tables expect: upper() and
/// lower() change every letter (č becomes Č), LIKE ignores the case of every letter; and
/// sum, total and avg that add money exactly (ExactAggregates).
namespace SqlFunctions {
/// Registers upper, lower, like (with and without ESCAPE), sum, total and avg on a
/// connection.
void install(sqlite3* db);
} // namespace SqlFunctions
