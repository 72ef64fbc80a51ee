// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The version of the programs and what --version prints.
namespace Version {
/// The version number ("0.1").
QString number();
/// The program's name and version, its licence and the absence of warranty.
QString text(const QString& program);
} // namespace Version
