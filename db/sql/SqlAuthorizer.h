// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct sqlite3;

/// Keeps a connection to the tables of its directory: refuses ATTACH and DETACH, the
/// loading of extensions and the pragmas that write files or change the engine. The
/// reason of the last refusal is kept for the error message.
class SqlAuthorizer {
public:
    /// Installs itself on the connection (and switches extension loading off).
    void install(sqlite3* db);
    /// The reason of the last refusal; empty when nothing was refused since clear().
    const QString& refusal() const { return m_refusal; }
    void clear() { m_refusal.clear(); }

private:
    static int callback(void* self, int action, const char* a, const char* b, const char* c,
                        const char* d);
    int check(int action, const char* a, const char* b);

    QString m_refusal;
};
