// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class Workbook;

/// A small report as the report writer builds it, with everything a file must carry:
/// two sheets and a hidden third, texts with Czech letters, amounts, totals formulas (one across
/// sheets), widths, a hidden column and row, row heights, fills, borders, fonts, frozen panes,
/// protection with an unlocked cell, and print settings with a print area.
std::unique_ptr<Workbook> makeSampleBook();

/// What a check of the sample allows when the file went through another program, which
/// measures widths and heights by its own font and screen, turns fill patterns into solid
/// colours, and may drop a view setting.
struct SampleTolerance {
    int sizePercent = 0;
    bool exactFills = true;
    bool frozenPanes = true;
};

/// Checks that a book read back from a file holds the sample's cells, formulas and
/// totals, widths, hidden column and row, fills, fonts, frozen rows, protection and the
/// hidden sheet.
/// Print settings differ between formats and are checked by the callers.
void expectSampleContent(const Workbook& back, const SampleTolerance& tolerance = {});
