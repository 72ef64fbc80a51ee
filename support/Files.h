// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Copies a file, overwriting an existing target; true on success. Names of any length.
bool KopirujSoubor(const QString& source, const QString& target);

/// The platform id the system expects: always 2 (the NT family), as no command
/// interpreter of the old family is ever used here.
int VerzePlatformy();
