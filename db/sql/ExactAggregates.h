// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct sqlite3;

/// sum, total and avg that add money exactly: reals that are decimals of at most four
/// places (amounts, numeric fields with decimals) are added as fixed-point decimals, so
/// 0.10 + 0.20 is 0.30 and a million amounts add up to the cent. Everything else works as
/// SQLite's own functions do: integers give an integer sum (an overflow is an error), a
/// real that is no such decimal makes the whole sum a floating-point one, NULLs are
/// skipped, an empty sum is NULL (total: 0.0). They also serve as window functions.
namespace ExactAggregates {
/// Registers sum, total and avg on a connection (in place of SQLite's own).
void install(sqlite3* db);
} // namespace ExactAggregates
