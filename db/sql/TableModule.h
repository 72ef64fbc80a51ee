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
/// Registers the module on a connection; lookup must outlive it.
void install(sqlite3* db, Lookup* lookup);
} // namespace TableModule
