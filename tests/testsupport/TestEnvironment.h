// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Test isolation: every test program runs with its own per-user directories (config,
/// data, cache, runtime) in a temporary folder, and the Czech locale as the default.
namespace TestEnvironment {
/// Called by the test mains before the application object exists.
void setUp();
/// The temporary home of this test program's per-user directories.
QString root();
/// A fresh empty directory under root() for one test.
QString freshDir(const QString& name);
} // namespace TestEnvironment
