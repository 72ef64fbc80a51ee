// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

/// The number formats BIFF8 readers know by index without a FORMAT record.
namespace BuiltInFormats {
/// The built-in index of a format code, when it has one.
std::optional<int> indexOf(const QString& code);
/// The code of a built-in index, nullopt for an index the table does not hold.
std::optional<QString> code(int index);
/// First index of the formats a workbook defines itself.
constexpr int FirstCustom = 164;
} // namespace BuiltInFormats
