// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

struct sqlite3;
class TableSource;

/// The SQLite module "tablefile": a virtual table over one TableSource. The sources are
/// looked up by the key given as the module's argument.
namespace TableModule {
using Lookup = std::function<TableSource*(const QString& key)>;
/// What the module shares with its engine.
struct Context {
    Lookup lookup;
    qint64 rowsRead = 0;       ///< rows every scan of the connection has stepped over so far
    bool takeInChanges = true; ///< a new scan first takes in what other programs wrote
};
/// Registers the module on a connection; the context must outlive it.
void install(sqlite3* db, Context* context);
} // namespace TableModule
