// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/CellRange.h"

class CellMatcher;
class Sheet;

/// Marks are cell fills and nothing else: pattern 18 in red (number marks) or blue (text
/// marks) over white; no mark is no fill. The sheet keeps no other record of them, so they
/// are saved and printed with the sheet.
///
/// The work goes through the sheet's cells directly, one change notice for the whole of
/// it: only cells that exist are read, and a cell gets a new format only when its fill
/// changes, so empty cells stay empty.
namespace SheetMarks {

/// Windows colour values of the marks.
constexpr unsigned NumberMarkColour = 0x0000FF; ///< red
constexpr unsigned TextMarkColour = 0xFF0000;   ///< blue
constexpr unsigned White = 0xFFFFFF;
constexpr int MarkPattern = 18;

/// The rectangle that marking processes: the first rectangle of the selection cut at the
/// used area (LastRow, LastCol), or the whole used area when that rectangle is one cell.
/// Empty on an empty sheet.
CellRange markingArea(const Sheet& sheet);

/// Marks the area row by row: a cell that satisfies the condition gets the mark of the
/// condition's kind and every other cell tested loses its fill. The number condition tests
/// number cells only (other cells keep their fill); the text condition tests every cell.
/// With hideUnmarked, each row of the area without a mark is hidden (rows are never shown
/// again here). Returns the number of cells marked.
int mark(Sheet& sheet, const CellRange& area, CellMatcher& matcher, bool hideUnmarked);

/// Shows every row of the used area and removes the fill of every cell of it.
void clear(Sheet& sheet);

} // namespace SheetMarks
