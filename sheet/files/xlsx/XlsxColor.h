// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>

#include <optional>

/// The colour of a colour element of an .xlsx part: rgb="AARRGGBB", indexed (the
/// built-in palette) or theme (the default Office theme); nullopt for automatic colours.
namespace XlsxColor {
std::optional<QRgb> parse(const char** attributes);
}
