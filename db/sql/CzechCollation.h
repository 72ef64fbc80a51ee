#pragma once

#include <QStringView>

struct sqlite3;

/// Czech ordering of text: digits before letters, "ch" after "h", č ř š ž after c r s z,
/// other accented letters beside their base letters (after them when all else is equal),
/// upper and lower case equal, as the Czech drivers of the old database engine compared.
namespace CzechCollation {
/// Negative, zero or positive as a sorts before, with or after b.
int compare(QStringView a, QStringView b);
/// Registers the collation "czech" on a connection.
void install(sqlite3* db);
} // namespace CzechCollation
