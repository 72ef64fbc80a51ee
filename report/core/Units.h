// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Conversions between the units of the report and those of the sheet. The millimetre
/// factors are the report's own: 25.1 from millimetres to row twips, 25.11 back from stored
/// row twips, 25 between margins in inches and millimetres.
namespace Units {
/// The nearest whole number, halves to the even neighbour (12.5 → 12, 13.5 → 14).
int roundHalfEven(double value);
/// Row height: mm ÷ 25.1 × 1440, rounded (5 mm → 287 twips).
int mmToRowTwips(double mm);
/// Stored row height back to whole millimetres: twips ÷ 1440 × 25.11, rounded.
int rowTwipsToMm(int twips);
/// Margins: inches × 25, rounded.
int marginInchesToMm(double inches);
/// Margins: mm ÷ 25.
double marginMmToInches(double mm);
} // namespace Units
