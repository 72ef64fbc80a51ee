// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Finds the companion of a table file (memo, code page sidecar) with the same base name
/// and the given extension, matching letter case blindly ("calls.dbf" finds "calls.FPT").
/// Returns an empty string when there is none.
QString findSiblingFile(const QString& tablePath, const QString& extension);
