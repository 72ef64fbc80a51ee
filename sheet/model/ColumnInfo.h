// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

/// The layout of one column.
struct ColumnInfo {
    std::uint16_t width = 0; ///< 1/256 of a character; meaningful when ownWidth is set
    bool ownWidth = false;   ///< false: the sheet's default width
    bool hidden = false;
    bool operator==(const ColumnInfo&) const = default;
};
