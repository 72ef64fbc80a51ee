// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

class Sheet;

/// The pieces of the fixed-width text layout of a report.

/// Widths in characters of columns 1 to lastCol + 1 of the sheet, each
/// (column width / 256, fraction cut off) + 1.
std::vector<int> SirkyProText(const Sheet& sheet);

/// The text with every non-breaking space (CP1250 code 160) replaced by a blank.
QString NahradTvrdeMezery(const QString& text);

/// Centres the text in the width: when shorter, r = (width − length) / 2 rounded to the
/// nearest whole number (halves to the even neighbour) blanks go after it and the rest
/// before it; otherwise it is returned unchanged.
QString DoplnNaStred(const QString& text, int width);

/// One line of the text layout: the visible cells of a row, each padded to its column's
/// width by its alignment, a long text running on into blank columns after it.
QString TextLine(const Sheet& sheet, int row, const std::vector<int>& widths);
