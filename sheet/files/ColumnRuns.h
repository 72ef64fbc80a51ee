// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

class Sheet;

/// Columns 1 to 256 of a sheet as runs of equal layout, as both file formats store them:
/// every column gets its width (the default width for those without one of their own).
struct ColumnRun {
    int first; ///< 0-based
    int last;  ///< 0-based, inclusive
    int width; ///< 1/256 character
    bool own;  ///< the column has a width of its own
    bool hidden;
};

std::vector<ColumnRun> columnRuns(const Sheet& sheet);
