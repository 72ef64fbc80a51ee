// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringView>

#include <cstddef>

struct sqlite3;

/// Czech ordering of text: digits before letters, "ch" after "h", č ř š ž after c r s z,
/// other accented letters beside their base letters (after them when all else is equal),
/// upper and lower case equal, as the Czech drivers of the old database engine compared.
namespace CzechCollation {
/// Negative, zero or positive as a sorts before, with or after b.
int compare(QStringView a, QStringView b);
/// The first-level weights of a text: texts that compare equal have equal keys (the key
/// ignores accents of the second level, so some unequal texts share one too).
QByteArray primaryKey(QStringView text);
/// A key of UTF-8 text whose byte order (memcmp, shorter first on a tie) is the order of
/// the collation as SQL compares: equal keys for texts the collation holds equal. Made
/// once per value, it lets many values be sorted without the comparison per pair.
QByteArray sortKey(QByteArrayView utf8);
/// The most bytes sortKey gives for UTF-8 text of that many bytes.
constexpr size_t sortKeyBound(size_t utf8Bytes) {
    return utf8Bytes * 6 + 3;
}
/// Writes sortKey(utf8) at out (room for sortKeyBound bytes) and returns its end: many
/// keys can go into one buffer.
char* writeSortKey(QByteArrayView utf8, char* out);
/// Registers the collation "czech" on a connection.
void install(sqlite3* db);
} // namespace CzechCollation
