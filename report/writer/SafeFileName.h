// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// A name made safe to stand as one file name inside a directory: the path separators
/// "/" and "\" and the control characters become "_", so the name never reaches another
/// directory. Everything else stays as it is.
QString safeFileName(const QString& name);
